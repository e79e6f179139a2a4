// The watchdog as a real process (watchdogHost runs it as the worker's
// "-watchdog" run does). A lock holder stands in for the monitor's instance
// lock, and a command recorder named "VelmoraQuillmarkWorker.exe" beside the
// host shows which worker runs the watchdog starts.
#include "QuillmarkUtil/core/namedMutex.h"
#include "QuillmarkUtil/ipc/ipcNames.h"
#include "QuillmarkUtil/ipc/tests/ipcPeerSupport.h"
#include "testsupport/logFixture.h"
#include "testsupport/processRunner.h"
#include "testsupport/pulseUntil.h"
#include "testsupport/waitUntil.h"
#include "testsupport/wallClock.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <wtsapi32.h>

#include <sstream>
#include <string>
#include <vector>

namespace {
const char monitorLockName[] = "VelmoraQuillmarkMonitor.exe";
const char hostLine[] = "[QuillmarkWorker-watchdogHost][";
const char resetCommand[] = "VelmoraQuillmarkWorker.exe -reset";

std::wstring besideTest(const std::wstring& inputName) { return testProgramFolder() + L"\\" + inputName; }

bool running(ChildProcess& inputChild) { return inputChild.process && inputChild.wait(0) == -1; }

HWND watchdogWindow() { return FindWindowW(L"" QM_CHANNEL_WATCHDOG, nullptr); }

// A signed instruction by WM_COPYDATA only, handled when this returns.
bool sendByWindow(const char* inputInstruction) {
    return sendRawCopyData(QM_CHANNEL_WATCHDOG, signedMessageJson(QM_CHANNEL_WATCHDOG, inputInstruction));
}
// The instruction by lock mode only, held over several of the receiver's polls.
bool sendByLockMode(const char* inputInstruction) {
    return holdLockMode(QM_CHANNEL_WATCHDOG, inputInstruction, 400);
}
bool sendSessionChange(WPARAM inputEvent) {
    DWORD_PTR result = 0;
    HWND window = watchdogWindow();
    return window && SendMessageTimeoutW(window, WM_WTSSESSION_CHANGE, inputEvent, 0, SMTO_NORMAL, 10000, &result);
}

class WatchdogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Tests hold references to the children they start.
        children.reserve(8);
        DeleteFileW(besideTest(L"recordedCommands.txt").c_str());
        DeleteFileW(besideTest(L"VelmoraQuillmarkMonitor.exe.held").c_str());
    }
    void TearDown() override {
        for (ChildProcess& child : children) {
            if (running(child)) {
                child.kill();
                child.wait(5000);
            }
        }
        // The worker runs the watchdog started: a lock-mode instruction acts on
        // every probe while its lock is held, so more runs may still be on
        // their way when the test ends.
        endProgramsNamed(L"VelmoraQuillmarkWorker.exe", 5000);
        if (debugEvent) CloseHandle(debugEvent);
    }

    // The monitor's stand-in, returned once it holds the monitor's instance lock.
    ChildProcess& startMonitorStandIn() {
        children.push_back(startHelper(L"lockHolder.exe", L"VelmoraQuillmarkMonitor.exe"));
        ChildProcess& holder = children.back();
        EXPECT_TRUE(waitUntil([&] { return GetFileAttributesW(besideTest(L"VelmoraQuillmarkMonitor.exe.held").c_str()) !=
                                         INVALID_FILE_ATTRIBUTES; },
                            10000))
            << "the stand-in did not take the monitor's lock";
        return holder;
    }
    ChildProcess& startWatchdog() {
        children.push_back(startHelper(L"watchdogHost.exe", L""));
        return children.back();
    }
    // A watchdog that holds its lock and watches.
    ChildProcess& startWatchingWatchdog() {
        const size_t before = hostLines("getMutexLock: Success");
        ChildProcess& watchdog = startWatchdog();
        EXPECT_TRUE(waitForHostLines("getMutexLock: Success", before + 1, 10000));
        return watchdog;
    }
    // The debug-mode event as the monitor creates it: manual reset, not signalled.
    void createDebugEvent() {
        debugEvent = CreateEventW(nullptr, TRUE, FALSE, L"VelmoraQuillmark_DEBUG_MODE");
        ASSERT_NE(debugEvent, nullptr);
    }
    // The monitor's pulse at a switch of debug mode.
    void pulseDebugEvent() {
        SetEvent(debugEvent);
        ResetEvent(debugEvent);
    }

    size_t hostLines(const std::string& inputText) const {
        size_t count = 0;
        for (const std::string& line : log.linesContaining(inputText))
            if (line.find(hostLine) != std::string::npos) ++count;
        return count;
    }
    bool waitForHostLines(const std::string& inputText, size_t inputCount, DWORD inputTimeoutMs) const {
        return waitUntil([&] { return hostLines(inputText) >= inputCount; }, inputTimeoutMs);
    }
    static std::vector<std::string> recordedCommands() {
        std::vector<std::string> commands;
        std::istringstream text(readWholeFile(besideTest(L"recordedCommands.txt")));
        for (std::string line; std::getline(text, line);) commands.push_back(line);
        return commands;
    }
    static bool waitForCommands(size_t inputCount, DWORD inputTimeoutMs) {
        return waitUntil([&] { return recordedCommands().size() >= inputCount; }, inputTimeoutMs);
    }
    // Index of the first line of the host that holds the text, or -1.
    long hostLineIndex(const std::string& inputText) const {
        const std::vector<std::string> lines = log.lines();
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].find(hostLine) != std::string::npos && lines[i].find(inputText) != std::string::npos)
                return static_cast<long>(i);
        return -1;
    }

    LogFixture log;
    std::vector<ChildProcess> children;
    HANDLE debugEvent = nullptr;
};

TEST_F(WatchdogTest, MonitorEndedByForceStartsResetWithinTwoSeconds) {
    ChildProcess& monitor = startMonitorStandIn();
    ChildProcess& watchdog = startWatchingWatchdog();

    // While the monitor holds its lock the watchdog only watches.
    Sleep(2500);
    EXPECT_TRUE(running(watchdog));
    EXPECT_EQ(hostLines("Monitor is NOT alive"), 0u);
    EXPECT_TRUE(recordedCommands().empty());

    const unsigned long long killed = wallClockMs();
    monitor.kill();
    ASSERT_EQ(monitor.wait(5000), 9);
    ASSERT_TRUE(waitForCommands(1, 30000));
    EXPECT_EQ(recordedCommands(), std::vector<std::string>{resetCommand});

    EXPECT_EQ(watchdog.wait(30000), 0);
    const long notAlive = hostLineIndex("[Normal] Monitor is NOT alive");
    const long reset = hostLineIndex("[Normal] Reset!");
    ASSERT_GE(notAlive, 0);
    EXPECT_GT(reset, notAlive);
    // It probes once a second: its own line tells when it saw the monitor gone.
    EXPECT_LE(logStampMs(log.lines()[static_cast<size_t>(notAlive)]), killed + 2000);
    // No monitor made the debug-mode event: the watchdog works without it.
    EXPECT_EQ(hostLines("[Error] debugStatusUpdateEvent init failed."), 1u);
    // It gave its lock back: a new watchdog can take it.
    HANDLE lock = getMutexLock(L"" QM_CHANNEL_WATCHDOG, 0);
    EXPECT_NE(lock, nullptr);
    releaseMutexLock(lock);
}

TEST_F(WatchdogTest, WithoutMonitorResetsAtFirstProbe) {
    ChildProcess& watchdog = startWatchdog();
    EXPECT_EQ(watchdog.wait(5000), 0);
    // The reset run it started may still be on its way.
    ASSERT_TRUE(waitForCommands(1, 5000));
    EXPECT_EQ(recordedCommands(), std::vector<std::string>{resetCommand});
    EXPECT_EQ(hostLines("getMutexLock: Success"), 1u);
}

TEST_F(WatchdogTest, SecondWatchdogEndsAtOnce) {
    // With the event the second one starts its watcher, which it must stop and join.
    createDebugEvent();
    startMonitorStandIn();
    ChildProcess& first = startWatchingWatchdog();

    const ULONGLONG started = GetTickCount64();
    ChildProcess& second = startWatchdog();
    EXPECT_EQ(second.wait(10000), 0);
    EXPECT_LE(GetTickCount64() - started, 3000u);
    EXPECT_EQ(hostLines("getMutexLock: Fail"), 1u);
    EXPECT_EQ(hostLines("getMutexLock: Success"), 1u);
    EXPECT_EQ(hostLines("debugStatusUpdateEvent init failed."), 0u);

    EXPECT_TRUE(running(first));
    EXPECT_TRUE(recordedCommands().empty());
}

struct SuicideCase {
    const char* name;
    bool (*send)();
    const char* loggedText;
};

const SuicideCase suicideCases[] = {
    {"WindowMessage",
     [] { return sendByWindow(QM_INSTRUCTION_SUICIDE); },
     "[Normal] Execute exit"},
    {"LockMode", [] { return sendByLockMode(QM_INSTRUCTION_SUICIDE); },
     "[Normal] IPC Message Lock Mode: Recivie Suicide message"},
};

class WatchdogSuicideTest : public WatchdogTest, public ::testing::WithParamInterface<SuicideCase> {};

TEST_P(WatchdogSuicideTest, EndsTheWatchdogWithoutReset) {
    startMonitorStandIn();
    ChildProcess& watchdog = startWatchingWatchdog();
    ASSERT_TRUE(waitUntil([] { return watchdogWindow() != nullptr; }, 5000));

    // A window message is handled before the send returns; the process may be gone by then.
    GetParam().send();
    EXPECT_EQ(watchdog.wait(5000), 0);
    EXPECT_EQ(hostLines(GetParam().loggedText), 1u);
    EXPECT_EQ(hostLines("Monitor is NOT alive"), 0u);
    EXPECT_TRUE(recordedCommands().empty());
    HANDLE lock = getMutexLock(L"" QM_CHANNEL_WATCHDOG, 0);
    EXPECT_NE(lock, nullptr);
    releaseMutexLock(lock);
}

INSTANTIATE_TEST_SUITE_P(Ways, WatchdogSuicideTest, ::testing::ValuesIn(suicideCases),
                         [](const ::testing::TestParamInfo<SuicideCase>& info) { return info.param.name; });

TEST_F(WatchdogTest, SessionLockDoesNotEndTheWatch) {
    ChildProcess& monitor = startMonitorStandIn();
    ChildProcess& watchdog = startWatchingWatchdog();
    ASSERT_TRUE(waitUntil([] { return watchdogWindow() != nullptr; }, 5000));

    ASSERT_TRUE(sendSessionChange(WTS_SESSION_LOCK));
    ASSERT_TRUE(sendSessionChange(WTS_SESSION_UNLOCK));
    EXPECT_EQ(hostLines("Receive windows lock signal"), 1u);
    EXPECT_EQ(hostLines("Receive windows unlock signal"), 1u);
    Sleep(500);
    ASSERT_TRUE(running(watchdog));

    // Still watching: the monitor's end is noticed as before.
    monitor.kill();
    ASSERT_TRUE(waitForCommands(1, 5000));
    EXPECT_EQ(watchdog.wait(5000), 0);
}

TEST_F(WatchdogTest, MonitorStartRunsStartOnlyByLockMode) {
    startMonitorStandIn();
    ChildProcess& watchdog = startWatchingWatchdog();
    ASSERT_TRUE(waitUntil([] { return watchdogWindow() != nullptr; }, 5000));

    ASSERT_TRUE(sendByWindow(QM_INSTRUCTION_MONITOR_START));
    EXPECT_EQ(hostLines("Receive UNKNOW instruction: " QM_INSTRUCTION_MONITOR_START), 1u);
    Sleep(500);
    EXPECT_TRUE(recordedCommands().empty());

    ASSERT_TRUE(sendByLockMode(QM_INSTRUCTION_MONITOR_START));
    ASSERT_TRUE(waitForCommands(1, 5000));
    EXPECT_EQ(recordedCommands().front(), "VelmoraQuillmarkWorker.exe -start");
    EXPECT_TRUE(running(watchdog));
}

TEST_F(WatchdogTest, EventMadeAfterTheWatchdogStartedIsFollowed) {
    // As after "-reset": the monitor makes the event only after the watchdog has started.
    startMonitorStandIn();
    ChildProcess& watchdog = startWatchingWatchdog();
    EXPECT_EQ(hostLines("[Error] debugStatusUpdateEvent init failed."), 1u);
    createDebugEvent();

    // Pulses before the watchdog found the event, or that its watcher missed,
    // go nowhere (pulseUntil.h); the ones it sees switch its logging.
    EXPECT_TRUE(pulseUntil([this] { pulseDebugEvent(); }, [this] { return hostLines("[Normal] Log state: Disable") >= 1; }));
    const size_t enabledBefore = hostLines("[Normal] Log state: Enable");
    EXPECT_TRUE(pulseUntil([this] { pulseDebugEvent(); },
                           [&] { return hostLines("[Normal] Log state: Enable") >= enabledBefore + 1; }));
    EXPECT_EQ(hostLines("[Normal] Log state: Disable"), 1u);
    EXPECT_TRUE(running(watchdog));
}

TEST_F(WatchdogTest, DebugModePulsesSwitchItsLogging) {
    createDebugEvent();
    startMonitorStandIn();
    ChildProcess& watchdog = startWatchingWatchdog();
    EXPECT_EQ(hostLines("debugStatusUpdateEvent init failed."), 0u);
    ASSERT_TRUE(waitUntil([] { return watchdogWindow() != nullptr; }, 5000));

    ASSERT_TRUE(pulseUntil([this] { pulseDebugEvent(); }, [this] { return hostLines("[Normal] Log state: Disable") >= 1; }));
    // Logging off: a received instruction leaves no line.
    ASSERT_TRUE(sendByLockMode(QM_INSTRUCTION_START));
    Sleep(300);
    EXPECT_EQ(hostLines("No start function"), 0u);

    const size_t enabledBefore = hostLines("[Normal] Log state: Enable");
    ASSERT_TRUE(pulseUntil([this] { pulseDebugEvent(); },
                           [&] { return hostLines("[Normal] Log state: Enable") >= enabledBefore + 1; }));
    ASSERT_TRUE(sendByLockMode(QM_INSTRUCTION_START));
    EXPECT_TRUE(waitForHostLines("No start function", 1, 5000));
    EXPECT_TRUE(running(watchdog));
}
}  // namespace
