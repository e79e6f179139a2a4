// The worker's command lock on real processes: runs of the service-control
// switches wait for it, give up after eleven tries with "Get mutex lock time
// out" and do nothing, and a second run waits for the first.
#include "QuillmarkUtil/core/namedMutex.h"
#include "QuillmarkWorker/tests/workerTestSupport.h"
#include "standins/companion/companionControl.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace {
const wchar_t workerProgram[] = L"VelmoraQuillmarkWorker.exe";
const wchar_t monitorProgram[] = L"VelmoraQuillmarkMonitor.exe";
const wchar_t commandLock[] = L"QuillmarkWorker";

class CommandLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        monitorRecord = installCompanion(testProgramFolder() + L"\\" + monitorProgram, L"");
    }
    Companion startMonitor(const std::wstring& inputOptions) {
        return Companion(startHelper(monitorProgram, inputOptions), monitorRecord);
    }
    LogFixture log;
    std::wstring monitorRecord;
};

TEST_F(CommandLockTest, LockHeldPastTheTriesEndsTheRunWithNothingDone) {
    Companion monitor = startMonitor(L"");
    ASSERT_TRUE(monitor.ready);
    // Kept by this process, the lock cannot be had by the worker at all, so each
    // try fails at once and the eleven waits of 500 ms make the time.
    HANDLE lock = getMutexLock(commandLock, 0);
    ASSERT_NE(lock, nullptr);
    for (const wchar_t* line : {L"-stop", L"-MonitorStart", L"-allstop"}) {
        WorkerRunResult run = runWorkerProgram(workerProgram, line);
        EXPECT_EQ(run.exitCode, 0) << line;
        EXPECT_GE(run.elapsedMs, 5400u) << line;
        EXPECT_LT(loggedSpanMs(log, run.processId), 8000u) << line;
        EXPECT_TRUE(hasMessage(log, run.processId, "Get mutex lock time out")) << line;
        EXPECT_FALSE(hasMessage(log, run.processId, "Send message")) << line;
        EXPECT_FALSE(hasMessage(log, run.processId, "Stop area")) << line;
    }
    releaseMutexLock(lock);
    EXPECT_TRUE(companionEvents(monitorRecord, "received").empty());
    EXPECT_EQ(monitor.process.wait(0), -1);
}

TEST_F(CommandLockTest, RunWaitsUntilTheLockIsFree) {
    Companion monitor = startMonitor(L"");
    ASSERT_TRUE(monitor.ready);
    HANDLE lock = getMutexLock(commandLock, 0);
    ASSERT_NE(lock, nullptr);
    ChildProcess worker = startHelper(workerProgram, L"-stop");
    Sleep(2000);
    EXPECT_TRUE(companionEvents(monitorRecord, "received").empty());
    const unsigned long long released = systemTimeNow();
    releaseMutexLock(lock);
    EXPECT_EQ(worker.wait(10000), 0);
    std::vector<CompanionEvent> stops =
        companionEvents(monitorRecord, "received", "QuillmarkInstruction_Stop QuillmarkWorker");
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_GE(stops[0].time, released);
    EXPECT_FALSE(hasMessage(log, worker.id, "Get mutex lock time out"));
}

TEST_F(CommandLockTest, SecondStopWaitsForTheFirst) {
    // The monitor holds each instruction 1.5 s, and with it the first run.
    Companion monitor = startMonitor(L"--delay 1500");
    ASSERT_TRUE(monitor.ready);
    ChildProcess first = startHelper(workerProgram, L"-stop");
    ASSERT_TRUE(waitForCompanionEvents(monitorRecord, "received", 1, 10000));
    WorkerRunResult second = runWorkerProgram(workerProgram, L"-STOP");
    EXPECT_EQ(first.wait(10000), 0);
    EXPECT_EQ(second.exitCode, 0);

    FILETIME created, ended, kernel, user;
    ASSERT_TRUE(GetProcessTimes(first.process, &created, &ended, &kernel, &user));
    std::vector<CompanionEvent> stops = companionEvents(monitorRecord, "received", "QuillmarkInstruction_Stop");
    ASSERT_EQ(stops.size(), 2u);
    // The second instruction was sent only after the first run had ended.
    EXPECT_GE(stops[1].time, fileTimeValue(ended));
    EXPECT_FALSE(hasMessage(log, second.processId, "Get mutex lock time out"));
}

TEST_F(CommandLockTest, MonitorStartOnlyTakesAndReleasesTheLock) {
    Companion monitor = startMonitor(L"");
    ASSERT_TRUE(monitor.ready);
    for (const wchar_t* line : {L"-monitorstart", L"-MONITORSTART"}) {
        WorkerRunResult run = runWorkerProgram(workerProgram, line);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_LT(loggedSpanMs(log, run.processId), 3000u);
        EXPECT_TRUE(onlyStartLines(log, run.processId, std::string(line, line + wcslen(line))));
    }
    EXPECT_TRUE(companionEvents(monitorRecord, "received").empty());
    // Free again: this process takes it at once.
    HANDLE lock = getMutexLock(commandLock, 0);
    EXPECT_NE(lock, nullptr);
    releaseMutexLock(lock);
}
}  // namespace
