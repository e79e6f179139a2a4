// The stop signal: a sleep lasts its time until the signal, the signal wakes
// a sleeper at once, and every sleep after it returns at once. The flag is
// one-way for the whole process, so the stages run in order in one test.
#include "QuillmarkUtil/ipc/stopSignal.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {
using Clock = std::chrono::steady_clock;

long long millisecondsOf(void (*body)()) {
    Clock::time_point start = Clock::now();
    body();
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}
}  // namespace

TEST(StopSignal, SleepLastsUntilTheSignalAndNotAfterIt) {
    ASSERT_EQ(0, stopFlag.load());
    EXPECT_GE(millisecondsOf([] { interruptibleSleep(300); }), 280);

    // A sleeper of 20 s sleeps until a signal from another thread wakes it.
    Clock::time_point woke;
    std::thread sleeper([&woke] {
        interruptibleSleep(20000);
        woke = Clock::now();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    Clock::time_point signalled = Clock::now();
    signalStop();
    sleeper.join();
    EXPECT_GE(woke, signalled);
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(woke - signalled).count(), 1000);

    EXPECT_EQ(1, stopFlag.load());
    EXPECT_LT(millisecondsOf([] { interruptibleSleep(20000); }), 1000);
    signalStop();
    EXPECT_EQ(1, stopFlag.load());
}
