// The worker's service-control switches on real processes: a stand-in of the
// tray monitor's main window (class "VelmoraQuillmarkMonitor.exe", holding the
// monitor's instance lock) records the instructions it gets, and stand-ins of
// the watchdog's channel and of the signing service show the stop area.
#include "QuillmarkWorker/tests/workerTestSupport.h"
#include "standins/companion/companionControl.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {
const wchar_t workerProgram[] = L"VelmoraQuillmarkWorker.exe";
const wchar_t monitorProgram[] = L"VelmoraQuillmarkMonitor.exe";
// 100 ns units of the record's times.
const unsigned long long millisecond = 10000;

class ServiceControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Copies the worker starts read their options from beside them.
        monitorRecord = installCompanion(testProgramFolder() + L"\\" + monitorProgram,
                                         L"--hold VelmoraQuillmarkMonitor.exe");
    }
    void TearDown() override {
        // A watchdog a reset started, should the test's "-allstop" have missed
        // it, first: it would reset the system into the next test.
        endProgramsNamed(workerProgram, 0);
        endRecordedCompanions(monitorRecord);
    }

    Companion startMonitor() { return Companion(startHelper(monitorProgram, L""), monitorRecord); }

    std::vector<CompanionEvent> received(const std::string& inputInstruction) {
        return companionEvents(monitorRecord, "received", inputInstruction + " QuillmarkWorker");
    }

    LogFixture log;
    std::wstring monitorRecord;
};

TEST_F(ServiceControlTest, StopInAnyLetterCaseSendsStop) {
    Companion monitor = startMonitor();
    ASSERT_TRUE(monitor.ready);
    size_t sent = 0;
    for (const wchar_t* line : {L"-stop", L"-STOP", L"-Stop"}) {
        WorkerRunResult run = runWorkerProgram(workerProgram, line);
        EXPECT_EQ(run.exitCode, 0) << line;
        EXPECT_TRUE(waitForCompanionEvents(monitorRecord, "received", ++sent, 3000)) << line;
        EXPECT_TRUE(hasMessage(log, run.processId, "Send message final result: Success")) << line;
    }
    EXPECT_EQ(received("QuillmarkInstruction_Stop").size(), 3u);
    EXPECT_EQ(monitor.process.wait(0), -1);
}

TEST_F(ServiceControlTest, LinesThatSelectNothingOnlyLogTheStart) {
    Companion monitor = startMonitor();
    ASSERT_TRUE(monitor.ready);
    for (const char* line : {"-stop now", "", "-stop ", "-start\t", "-Delete x", "-UNINSTALLDETECT a.exe b",
                             "-keytobyte key.pem", "stop"}) {
        WorkerRunResult run = runWorkerProgram(workerProgram, std::wstring(line, line + strlen(line)));
        EXPECT_EQ(run.exitCode, 0) << line;
        EXPECT_TRUE(onlyStartLines(log, run.processId, line)) << line;
    }
    EXPECT_TRUE(companionEvents(monitorRecord, "received").empty());
    EXPECT_EQ(companionEvents(monitorRecord, "start").size(), 1u);
    EXPECT_EQ(monitor.process.wait(0), -1);
}

TEST_F(ServiceControlTest, StartAndRestartStartAMonitorThatDoesNotRun) {
    for (const wchar_t* line : {L"-start", L"-RESTART"}) {
        WorkerRunResult run = runWorkerProgram(workerProgram, line);
        EXPECT_EQ(run.exitCode, 0) << line;
        EXPECT_TRUE(hasMessage(log, run.processId, "hideNOWaitCommand: VelmoraQuillmarkMonitor.exe")) << line;
        EXPECT_TRUE(waitForCompanionEvents(monitorRecord, "ready", 1, 10000)) << line;
        EXPECT_TRUE(companionEvents(monitorRecord, "received").empty()) << line;
        EXPECT_FALSE(hasMessage(log, run.processId, "Send message")) << line;
        endRecordedCompanions(monitorRecord);
        DeleteFileW(monitorRecord.c_str());
    }
}

TEST_F(ServiceControlTest, StartAndRestartInstructARunningMonitor) {
    Companion monitor = startMonitor();
    ASSERT_TRUE(monitor.ready);
    struct SendCase {
        const wchar_t* line;
        const char* instruction;
    };
    for (const SendCase& c : {SendCase{L"-Start", "QuillmarkInstruction_Start"},
                              SendCase{L"-restart", "QuillmarkInstruction_Restart"}}) {
        WorkerRunResult run = runWorkerProgram(workerProgram, c.line);
        EXPECT_EQ(run.exitCode, 0) << c.line;
        EXPECT_TRUE(waitForCompanionEvents(monitorRecord, "received", 1, 3000, c.instruction)) << c.line;
        EXPECT_FALSE(hasMessage(log, run.processId, "hideNOWaitCommand: ")) << c.line;
    }
    EXPECT_EQ(companionEvents(monitorRecord, "start").size(), 1u);
    EXPECT_EQ(monitor.process.wait(0), -1);
}

TEST(ResetTest, TheNewWatchdogStartsOnceTheNewMonitorHoldsItsLock) {
    // A monitor that takes its instance lock only part-way through its start-up.
    LogFixture log;
    const std::wstring record = installCompanion(testProgramFolder() + L"\\" + monitorProgram,
                                                 L"--hold VelmoraQuillmarkMonitor.exe --hold-after 800");
    WorkerRunResult run = runWorkerProgram(workerProgram, L"-reset");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(hasMessage(log, run.processId, "Reset complete"));
    EXPECT_TRUE(waitForListeningWatchdog(log, 10000));
    // Longer than two of the watchdog's probes: it found the new monitor alive.
    Sleep(2500);
    EXPECT_FALSE(log.contains("Monitor is NOT alive"));
    EXPECT_EQ(companionEvents(record, "start").size(), 1u);

    EXPECT_EQ(runWorkerProgram(workerProgram, L"-allstop").exitCode, 0);
    endProgramsNamed(workerProgram, 0);
    endRecordedCompanions(record);
}

// The programs the stop area ends: the watchdog's channel and the monitor take
// the Suicide instruction, the service ignores it and is terminated.
class StopAreaTest : public ServiceControlTest {
protected:
    void SetUp() override {
        ServiceControlTest::SetUp();
        watchdog = std::make_unique<Companion>(
            startCompanion(L"standIns\\watchdogStandIn.exe", L"--channel VelmoraQuillmarkWatchdog"));
        monitor = std::make_unique<Companion>(startMonitor());
        service = std::make_unique<Companion>(startCompanion(L"standIns\\VelmoraQuillmark.exe", L"--suicide ignore"));
        ASSERT_TRUE(watchdog->ready && monitor->ready && service->ready);
    }

    // Everything the stop area of the run must have done.
    void expectStopArea(const WorkerRunResult& inputRun) {
        EXPECT_EQ(inputRun.exitCode, 0);
        EXPECT_EQ(watchdog->process.wait(5000), 0);
        EXPECT_EQ(monitor->process.wait(5000), 0);
        EXPECT_EQ(service->process.wait(5000), 9);
        std::vector<CompanionEvent> watchdogGot =
            companionEvents(watchdog->record, "received", "QuillmarkInstruction_Suicide QuillmarkWorker");
        std::vector<CompanionEvent> monitorGot = received("QuillmarkInstruction_Suicide");
        ASSERT_EQ(watchdogGot.size(), 1u);
        ASSERT_EQ(monitorGot.size(), 1u);
        // The watchdog has half a second to end before the monitor is ended.
        EXPECT_GE(monitorGot[0].time, watchdogGot[0].time + 450 * millisecond);
        EXPECT_EQ(companionEvents(service->record, "suicide-ignored").size(), 1u);
        for (const char* line : {"Stop area", "[QuillmarkWorker] QuillmarkWorker kill VelmoraQuillmarkMonitor.exe success",
                                 "[QuillmarkWorker] QuillmarkWorker kill VelmoraQuillmark.exe success"})
            EXPECT_TRUE(hasMessage(log, inputRun.processId, line)) << line;
    }

    std::unique_ptr<Companion> watchdog;
    std::unique_ptr<Companion> monitor;
    std::unique_ptr<Companion> service;
};

TEST_F(StopAreaTest, AllStopEndsWatchdogMonitorAndService) {
    WorkerRunResult run = runWorkerProgram(workerProgram, L"-AllStop");
    expectStopArea(run);
    EXPECT_FALSE(hasMessage(log, run.processId, "Reset complete"));
    Sleep(500);
    EXPECT_EQ(companionEvents(monitorRecord, "start").size(), 1u);
}

TEST_F(StopAreaTest, ResetStartsMonitorAndWatchdogAgain) {
    const DWORD firstMonitor = monitor->process.id;
    WorkerRunResult run = runWorkerProgram(workerProgram, L"-reset");
    expectStopArea(run);
    EXPECT_TRUE(hasMessage(log, run.processId, "Reset complete"));
    EXPECT_TRUE(hasMessage(log, run.processId, "hideNOWaitCommand: VelmoraQuillmarkWorker.exe -watchdog"));

    // A new monitor, started after the old one took its Suicide.
    ASSERT_TRUE(waitForCompanionEvents(monitorRecord, "ready", 2, 10000));
    std::vector<CompanionEvent> starts = companionEvents(monitorRecord, "start");
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_NE(starts[1].processId, firstMonitor);
    EXPECT_GT(starts[1].time, received("QuillmarkInstruction_Suicide")[0].time);
    // And a worker run as the watchdog, receiving on its channel.
    EXPECT_TRUE(waitForListeningWatchdog(log, 10000));

    // "-allstop" ends what the reset left running, the watchdog first, so
    // that it does not reset the system when the monitor ends.
    WorkerRunResult cleanup = runWorkerProgram(workerProgram, L"-allstop");
    EXPECT_EQ(cleanup.exitCode, 0);
    EXPECT_TRUE(waitForCompanionEvents(monitorRecord, "suicide-handled", 2, 10000));
    EXPECT_TRUE(log.contains("Execute exit") || log.contains("Recivie Suicide message"));
    Sleep(1500);
    EXPECT_FALSE(log.contains("Monitor is NOT alive"));
    EXPECT_EQ(companionEvents(monitorRecord, "start").size(), 2u);
}
}  // namespace
