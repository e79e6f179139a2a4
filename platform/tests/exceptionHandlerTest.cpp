// The exception handler in this process: callbacks run newest first, each
// once, with the exception information; the filter is (re)installed; several
// threads can register and crash at the same time without a callback running
// twice. The real crash road is in crashDumpTest.cpp.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/exceptionHandler.h"

namespace {

using namespace Orv::OS::Win32::Forensic::Detail;

struct Journal {
    std::mutex mutex;
    std::vector<std::string> events;
    void add(const std::string& event) {
        std::lock_guard<std::mutex> lock(mutex);
        events.push_back(event);
    }
};

class RecordingExceptionCallBack : public IExceptionCallBack {
public:
    RecordingExceptionCallBack(Journal& inputJournal, std::string inputName)
        : journal(inputJournal), name(std::move(inputName)) {}
    ~RecordingExceptionCallBack() override { journal.add("~" + name); }
    void Invoke(EXCEPTION_POINTERS* inputPointers) override {
        journal.add(name + (inputPointers != nullptr ? " with pointers" : " without pointers"));
    }

private:
    Journal& journal;
    std::string name;
};

class RecordingCallBack : public ICallBack {
public:
    RecordingCallBack(Journal& inputJournal, std::string inputName, DWORD inputPauseMs = 0)
        : journal(inputJournal), name(std::move(inputName)), pauseMs(inputPauseMs) {}
    ~RecordingCallBack() override { journal.add("~" + name); }
    void Invoke() override {
        Sleep(pauseMs);
        journal.add(name);
    }

private:
    Journal& journal;
    std::string name;
    DWORD pauseMs;
};

TEST(ExceptionHandler, RunsCallbacksNewestFirstAndOnlyOnce) {
    Journal journal;
    ExceptionHandler::Register(CallBackEntry(std::make_unique<RecordingExceptionCallBack>(journal, "A")));
    ExceptionHandler::Register(CallBackEntry(std::unique_ptr<ICallBack>()));  // holds nothing: skipped
    ExceptionHandler::Register(CallBackEntry(std::make_unique<RecordingCallBack>(journal, "B")));

    EXCEPTION_RECORD record = {};
    record.ExceptionCode = EXCEPTION_ACCESS_VIOLATION;
    CONTEXT context = {};
    EXCEPTION_POINTERS pointers = {&record, &context};
    EXPECT_EQ(TopLevelFilter(&pointers), EXCEPTION_CONTINUE_SEARCH);
    EXPECT_EQ(journal.events, (std::vector<std::string>{"B", "~B", "A with pointers", "~A"}));

    journal.events.clear();
    ExceptionHandler::Instance().Handle(&pointers);
    EXPECT_TRUE(journal.events.empty()) << "a second crash ran callbacks again";
}

TEST(ExceptionHandler, PassesNullPointersOn) {
    Journal journal;
    ExceptionHandler::Register(CallBackEntry(std::make_unique<RecordingExceptionCallBack>(journal, "A")));
    ExceptionHandler::Instance().Handle(nullptr);
    EXPECT_EQ(journal.events, (std::vector<std::string>{"A without pointers", "~A"}));
}

TEST(ExceptionHandler, InstallSetsTheFilterEveryTime) {
    ExceptionHandler& handler = ExceptionHandler::Instance();
    for (int round = 0; round < 2; ++round) {
        SetUnhandledExceptionFilter(nullptr);
        handler.Install();
        EXPECT_EQ(SetUnhandledExceptionFilter(nullptr), &TopLevelFilter) << "round " << round;
    }
}

TEST(ExceptionHandler, ConcurrentRegistrationsAndCrashesRunEachCallbackOnce) {
    Journal journal;
    constexpr int threadCount = 8;
    std::vector<std::thread> threads;
    for (int i = 0; i < threadCount; ++i) {
        threads.emplace_back([&journal, i] {
            ExceptionHandler::Register(
                CallBackEntry(std::make_unique<RecordingCallBack>(journal, "cb" + std::to_string(i), 20)));
        });
    }
    for (std::thread& thread : threads) thread.join();
    threads.clear();

    // Two threads "crash" at once; the second must wait and run nothing again.
    std::atomic<int> finished{0};
    for (int i = 0; i < 2; ++i) {
        threads.emplace_back([&finished] {
            ExceptionHandler::Instance().Handle(nullptr);
            ++finished;
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(finished.load(), 2);

    for (int i = 0; i < threadCount; ++i) {
        const std::string name = "cb" + std::to_string(i);
        EXPECT_EQ(std::count(journal.events.begin(), journal.events.end(), name), 1) << name;
        EXPECT_EQ(std::count(journal.events.begin(), journal.events.end(), "~" + name), 1) << name;
    }
    EXPECT_EQ(journal.events.size(), 2u * threadCount);
}

}  // namespace
