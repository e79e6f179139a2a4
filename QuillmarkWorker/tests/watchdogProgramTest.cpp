// The watchdog as the real worker runs it ("-watchdog"), beside a stand-in of
// the tray monitor that holds the monitor's instance lock and that "-reset"
// (the real worker again) starts anew.
#include "QuillmarkUtil/ipc/tests/ipcPeerSupport.h"
#include "QuillmarkWorker/tests/workerTestSupport.h"
#include "standins/companion/companionControl.h"
#include "testsupport/wallClock.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

namespace {
const wchar_t workerProgram[] = L"VelmoraQuillmarkWorker.exe";
const wchar_t monitorProgram[] = L"VelmoraQuillmarkMonitor.exe";

class WatchdogProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The copy "-reset" starts reads its options from beside it.
        monitorRecord = installCompanion(testProgramFolder() + L"\\" + monitorProgram,
                                         L"--hold VelmoraQuillmarkMonitor.exe --life 120000");
    }
    void TearDown() override {
        // "-allstop" ends the watchdogs through their channel before it ends
        // the monitors, so none of them resets the system again.
        runWorkerProgram(workerProgram, L"-allstop");
        // A watchdog that missed it (a lock-mode instruction is a short hold
        // that a loaded machine can let pass between two looks) would reset
        // the system into the next test: the worker runs go first, by force.
        endProgramsNamed(workerProgram, 0);
        endRecordedCompanions(monitorRecord);
    }

    // A watchdog run that holds its lock and receives on its channel.
    ChildProcess startWatchingWatchdog(const wchar_t* inputLine = L"-watchdog") {
        ChildProcess watchdog = startHelper(workerProgram, inputLine);
        EXPECT_TRUE(waitForLine(log, watchdog.id, "IPC mode: ", 10000));
        EXPECT_TRUE(hasMessage(log, watchdog.id, "getMutexLock: Success"));
        return watchdog;
    }
    LogFixture log;
    std::wstring monitorRecord;
};

TEST_F(WatchdogProgramTest, SecondWatchdogEndsAtOnce) {
    Companion monitor(startHelper(monitorProgram, L""), monitorRecord);
    ASSERT_TRUE(monitor.ready);
    ChildProcess first = startWatchingWatchdog(L"-WatchDog");

    WorkerRunResult second = runWorkerProgram(workerProgram, L"-watchdog");
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_LE(loggedSpanMs(log, second.processId), 3000u);
    EXPECT_TRUE(hasMessage(log, second.processId, "getMutexLock: Fail"));
    EXPECT_FALSE(hasMessage(log, second.processId, "IPC mode: "));
    EXPECT_EQ(first.wait(0), -1);
}

TEST_F(WatchdogProgramTest, MonitorEndedByForceIsResetWithinTwoSeconds) {
    Companion monitor(startHelper(monitorProgram, L""), monitorRecord);
    ASSERT_TRUE(monitor.ready);
    ChildProcess watchdog = startWatchingWatchdog();
    ASSERT_EQ(processTagsWith(log, "getMutexLock: Success").size(), 1u);

    const unsigned long long killed = wallClockMs();
    monitor.process.kill();
    ASSERT_EQ(monitor.process.wait(5000), 9);

    // A new monitor and a new watchdog.
    ASSERT_TRUE(waitForCompanionEvents(monitorRecord, "start", 2, 30000));
    const ULONGLONG back = GetTickCount64();
    bool watchdogBack = false;
    while (!watchdogBack && GetTickCount64() - back < 30000) {
        watchdogBack = processTagsWith(log, "getMutexLock: Success").size() == 2;
        if (!watchdogBack) Sleep(50);
    }
    ASSERT_TRUE(watchdogBack);

    EXPECT_EQ(watchdog.wait(30000), 0);
    EXPECT_TRUE(hasMessage(log, watchdog.id, "Monitor is NOT alive"));
    // Up to a second until the probe, by the watchdog's own line; the reset
    // run's program starts after it take what the machine gives them.
    const std::vector<std::string> notAlive = log.linesContaining("Monitor is NOT alive");
    ASSERT_EQ(notAlive.size(), 1u);
    EXPECT_LE(logStampMs(notAlive.front()), killed + 2000);
    EXPECT_TRUE(hasMessage(log, watchdog.id, "Reset!"));
    EXPECT_TRUE(hasMessage(log, watchdog.id, "hideNOWaitCommand: VelmoraQuillmarkWorker.exe -reset"));
    EXPECT_TRUE(log.contains("Reset complete"));
    // The new monitor holds its lock: the new watchdog keeps watching.
    Sleep(1500);
    EXPECT_EQ(companionEvents(monitorRecord, "start").size(), 2u);
    EXPECT_EQ(processTagsWith(log, "Monitor is NOT alive").size(), 1u);
}

TEST_F(WatchdogProgramTest, AllStopEndsTheWatchdogBeforeTheMonitor) {
    Companion monitor(startHelper(monitorProgram, L""), monitorRecord);
    ASSERT_TRUE(monitor.ready);
    ChildProcess watchdog = startWatchingWatchdog();

    WorkerRunResult stop = runWorkerProgram(workerProgram, L"-allstop");
    EXPECT_EQ(stop.exitCode, 0);
    EXPECT_EQ(watchdog.wait(5000), 0);
    EXPECT_EQ(monitor.process.wait(5000), 0);
    // No reset follows the monitor's end.
    Sleep(2000);
    EXPECT_EQ(companionEvents(monitorRecord, "start").size(), 1u);
    EXPECT_FALSE(log.contains("Monitor is NOT alive"));
}
}  // namespace
