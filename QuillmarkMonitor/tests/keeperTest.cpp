// The keeper on real processes: the service stand-in (VelmoraQuillmark.exe
// beside this test) records every start and ends as its plan says, so the
// exit-code table, the back-off, the limit, the control operations and the
// session switch are read from real starts. Waits are checked strictly from
// below and loosely from above: the machine may be busy.
#include "QuillmarkMonitor/keeper.h"
#include "QuillmarkMonitor/keeperState.h"
#include "QuillmarkMonitor/processHelpers.h"
#include "QuillmarkMonitor/tests/keeperHarness.h"
#include "QuillmarkMonitor/tests/standInRecords.h"
#include "QuillmarkUtil/ipc/ipcNames.h"
#include "QuillmarkUtil/ipc/ipcSend.h"
#include "testsupport/logFixture.h"
#include "testsupport/processRunner.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <wtsapi32.h>

#include <optional>
#include <string>
#include <vector>

namespace {
const char limitLine[] = "[Keeper] Restart main program too many times, shutdown Keeper";
const char switchOutLine[] = "[Keeper] Detect user switch out event, into sleep mode";
const unsigned long long settleMs = 100;
// Slack above a wait: a busy machine wakes the keeper late.
const unsigned long long slackMs = 2500;
const DWORD quietMs = 2000;

class KeeperTest : public ::testing::Test {
protected:
    void SetUp() override { log.enable("QuillmarkMonitorTest"); }

    void start(const std::string& inputPlan) {
        resetStandIn(inputPlan);
        keeper.emplace();
    }
    size_t countLines(const std::string& inputText) const { return log.linesContaining(inputText).size(); }
    bool waitForLine(const std::string& inputText, DWORD inputTimeoutMs = 30000) const {
        return waitUntil([&] { return countLines(inputText) > 0; }, inputTimeoutMs);
    }
    // Nothing more is started for a while.
    void expectNoFurtherStart(size_t inputStarts) const {
        Sleep(quietMs);
        EXPECT_EQ(standInStarts().size(), inputStarts);
    }
    // The keeper's wait before a start (0-based, after the first): from the
    // keeper's line for the previous start's crash to its line for this start,
    // by the keeper's own stamps. An orderly end has no line: from the
    // previous stand-in's own record of its start then, since it ends at once.
    void expectGap(size_t inputStart, unsigned long long inputMinimumMs) const {
        const std::vector<std::string> lines = log.lines();
        std::vector<size_t> startLines;
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].find("Start Quillmark main program") != std::string::npos) startLines.push_back(i);
        ASSERT_LT(inputStart, startLines.size());
        unsigned long long from = standInStarts().at(inputStart - 1).ms;
        for (size_t i = startLines[inputStart - 1]; i < startLines[inputStart]; ++i)
            if (lines[i].find("Quillmark error: ") != std::string::npos) from = logStampMs(lines[i]);
        const unsigned long long to = logStampMs(lines[startLines[inputStart]]);
        EXPECT_GE(to, from + inputMinimumMs) << "start " << inputStart;
        EXPECT_LT(to, from + inputMinimumMs + slackMs) << "start " << inputStart;
    }

    LogFixture log;
    std::optional<KeeperRun> keeper;
};

// ---- The exit-code table ---------------------------------------------------
struct ExitCase {
    const char* name;
    const char* plan;
    std::vector<std::string> arguments;     // of the starts, in order
    std::vector<unsigned long long> waits;  // back-off before each start after the first
    int32_t finalState;
    unsigned long long stoppedAfter;        // least time from the last start to the stopped state
    const char* errorLine;                  // logged for the exits, or nullptr
    bool limit;
};

const ExitCase exitCases[] = {
    {"OrderlyEndStartsAgainWithOne", "0 hold", {"0", "1"}, {500}, keeperRun, 0, nullptr, false},
    {"CrashesBackOffUntilTheLimit", "-1", {"0", "1", "2", "3", "4"}, {500, 1000, 2000, 3500}, keeperStopped,
     settleMs + 5500, "Quillmark error: -1", true},
    {"StartUpFailureStaysStopped", "2", {"0"}, {}, keeperStopped, 0, "Quillmark error: 2", false},
    // An orderly end of the fifth start: no limit, and counting begins again.
    {"OrderlyEndResetsCounterAndDelay", "-1 -1 -1 -1 0 -1 hold", {"0", "1", "2", "3", "4", "1", "2"},
     {500, 1000, 2000, 3500, 500, 1000}, keeperRun, 0, "Quillmark error: -1", false},
};

class KeeperExitTest : public KeeperTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(KeeperExitTest, FollowsTheExitCode) {
    const ExitCase& exitCase = GetParam();
    start(exitCase.plan);
    const size_t count = exitCase.arguments.size();
    ASSERT_TRUE(waitForStarts(count, 60000));
    if (exitCase.finalState == keeperStopped) {
        ASSERT_TRUE(waitUntil([] { return KeeperState.load() == keeperStopped; }, 30000));
        EXPECT_GE(wallClockMs(), standInStarts().back().ms + exitCase.stoppedAfter);
        if (exitCase.limit) {
            ASSERT_TRUE(waitForLine(limitLine));
        }
        expectNoFurtherStart(count);
        EXPECT_FALSE(mainProgramRunning.load());
    } else {
        EXPECT_EQ(KeeperState.load(), keeperRun);
        EXPECT_TRUE(waitUntil([] { return mainProgramRunning.load(); }, 5000));
    }
    EXPECT_EQ(startArguments(), exitCase.arguments);
    const std::vector<StandInStart> starts = standInStarts();
    for (size_t i = 0; i + 1 < starts.size() && i < exitCase.waits.size(); ++i) {
        expectGap(i + 1, settleMs + exitCase.waits[i]);
    }
    EXPECT_EQ(countLines(limitLine), exitCase.limit ? 1u : 0u);
    if (exitCase.errorLine) {
        EXPECT_TRUE(countLines(exitCase.errorLine) > 0);
    }
    EXPECT_EQ(countLines("Start Quillmark main program"), count);
}

INSTANTIATE_TEST_SUITE_P(Keeper, KeeperExitTest, ::testing::ValuesIn(exitCases),
                         [](const ::testing::TestParamInfo<ExitCase>& info) { return info.param.name; });

// After the limit the delay reached stays: a Start begins the next pass with
// the counter 0 but waits 5500 ms after its first crash.
TEST_F(KeeperTest, BackOffCarriesAcrossPasses) {
    start("-1");
    ASSERT_TRUE(waitForStarts(5, 60000));
    ASSERT_TRUE(waitForLine(limitLine));
    ASSERT_EQ(KeeperState.load(), keeperStopped);
    onIpcStart();
    ASSERT_TRUE(waitForStarts(7, 30000));
    const std::vector<StandInStart> starts = standInStarts();
    EXPECT_EQ(starts[5].argument, "0");
    EXPECT_EQ(starts[6].argument, "1");
    expectGap(6, settleMs + 5500);
}

// A service left running (by an earlier monitor) is ended before the first start.
TEST_F(KeeperTest, EndsAServiceLeftRunningBeforeItsFirstStart) {
    resetStandIn("hold");
    ChildProcess leftOver = startHelper(L"VelmoraQuillmark.exe", L"leftOver");
    ASSERT_TRUE(waitForStarts(1, 30000));
    keeper.emplace();
    EXPECT_EQ(leftOver.wait(30000), 9);
    ASSERT_TRUE(waitForStarts(2, 30000));
    EXPECT_EQ(startArguments(), (std::vector<std::string>{"leftOver", "0"}));
}

// The program cannot be started at all: the runner's failure counts like a
// crash, so the keeper backs off and gives up after five tries.
TEST_F(KeeperTest, ProgramThatCannotStartCountsAsACrash) {
    const std::wstring program = testProgramFolder() + L"\\VelmoraQuillmark.exe";
    const std::wstring away = program + L".away";
    ASSERT_TRUE(MoveFileExW(program.c_str(), away.c_str(), MOVEFILE_REPLACE_EXISTING));
    struct PutBack {
        std::wstring from, to;
        ~PutBack() { MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING); }
    } putBack{away, program};

    start("0");
    ASSERT_TRUE(waitForLine(limitLine, 60000));
    EXPECT_EQ(KeeperState.load(), keeperStopped);
    EXPECT_EQ(countLines("Start Quillmark main program"), 5u);
    EXPECT_EQ(countLines("hideWaitCommand CreateProcess fail: "), 5u);
    EXPECT_EQ(countLines("Quillmark error: -1"), 5u);
    EXPECT_TRUE(standInStarts().empty());
}

// ---- Restart ---------------------------------------------------------------
struct RestartCase {
    const char* name;
    const char* plan;
    size_t startsBefore;  // the restart comes while this start runs
};

const RestartCase restartCases[] = {
    {"WhileRunning", "hold", 1},
    {"DuringTheFifthStartOfAPass", "-1 -1 -1 -1 hold", 5},
};

class KeeperRestartTest : public KeeperTest, public ::testing::WithParamInterface<RestartCase> {};

TEST_P(KeeperRestartTest, KeepsTheServiceRunning) {
    const RestartCase& restartCase = GetParam();
    start(restartCase.plan);
    ASSERT_TRUE(waitForStarts(restartCase.startsBefore, 60000));
    const unsigned long long restartMs = wallClockMs();
    restartMainProgram();

    // The running instance was ended by force and a new one started with "0".
    size_t count = restartCase.startsBefore + 1;
    ASSERT_TRUE(waitForStarts(count, 30000));
    EXPECT_GE(standInStarts().back().ms, restartMs);
    EXPECT_EQ(standInStarts().back().argument, "0");
    EXPECT_EQ(KeeperState.load(), keeperRestarting);
    EXPECT_TRUE(countLines("Quillmark error: 9") > 0);
    EXPECT_EQ(countLines(limitLine), 0u);

    // While restarting, an orderly end and a crash each begin a new pass with
    // "0"; a positive code stops the keeper.
    for (int exitCode : {0, -1}) {
        ASSERT_TRUE(endStandIn(standInStarts().back(), exitCode));
        ASSERT_TRUE(waitForStarts(++count, 30000)) << exitCode;
        EXPECT_EQ(standInStarts().back().argument, "0") << exitCode;
        EXPECT_EQ(KeeperState.load(), keeperRestarting);
    }
    ASSERT_TRUE(endStandIn(standInStarts().back(), 2));
    ASSERT_TRUE(waitUntil([] { return KeeperState.load() == keeperStopped; }, 30000));
    expectNoFurtherStart(count);
}

INSTANTIATE_TEST_SUITE_P(Keeper, KeeperRestartTest, ::testing::ValuesIn(restartCases),
                         [](const ::testing::TestParamInfo<RestartCase>& info) { return info.param.name; });

// Restart from the stopped state starts the service; a start-up failure of
// that instance stops the keeper again, since the restart was over.
TEST_F(KeeperTest, RestartWhileStoppedStartsTheService) {
    start("2");
    ASSERT_TRUE(waitUntil([] { return KeeperState.load() == keeperStopped; }, 30000));
    restartMainProgram();
    ASSERT_TRUE(waitForStarts(2, 30000));
    EXPECT_EQ(startArguments(), (std::vector<std::string>{"0", "0"}));
    ASSERT_TRUE(waitUntil([] { return KeeperState.load() == keeperStopped; }, 30000));
    expectNoFurtherStart(2);
}

// ---- Stop and Start through the monitor's channel ---------------------------
TEST_F(KeeperTest, StopKeepsItStoppedAndStartBringsItBack) {
    start("hold");
    ASSERT_TRUE(waitForStarts(1, 30000));
    ASSERT_TRUE(keeper->channelWindow());

    ASSERT_TRUE(sendIPCMsg(QM_CHANNEL_MONITOR, QM_INSTRUCTION_STOP));
    EXPECT_EQ(KeeperState.load(), keeperStopped);
    EXPECT_FALSE(isProcessRunning(L"VelmoraQuillmark.exe"));
    expectNoFurtherStart(1);
    EXPECT_FALSE(mainProgramRunning.load());

    // A second Stop while stopped sends nothing and ends nothing.
    const size_t sendsBefore = countLines("Send message mode: ");
    const size_t killsBefore = countLines("kill VelmoraQuillmark.exe shutdown state");
    stopMainProgram();
    EXPECT_EQ(countLines("Send message mode: "), sendsBefore);
    EXPECT_EQ(countLines("kill VelmoraQuillmark.exe shutdown state"), killsBefore);

    ASSERT_TRUE(sendIPCMsg(QM_CHANNEL_MONITOR, QM_INSTRUCTION_START));
    ASSERT_TRUE(waitForStarts(2, 30000));
    EXPECT_EQ(startArguments(), (std::vector<std::string>{"0", "0"}));
    EXPECT_EQ(KeeperState.load(), keeperRun);
}

// ---- Session switched out ----------------------------------------------------
struct SessionCase {
    const char* name;
    WPARAM away;
    WPARAM back;
    bool stoppedBeforeAway;  // then a Start arrives while the session is away
};

const SessionCase sessionCases[] = {
    {"LockThenUnlock", WTS_SESSION_LOCK, WTS_SESSION_UNLOCK, false},
    {"ConsoleDisconnectThenConnect", WTS_CONSOLE_DISCONNECT, WTS_CONSOLE_CONNECT, false},
    {"RemoteDisconnectThenConnect", WTS_REMOTE_DISCONNECT, WTS_REMOTE_CONNECT, false},
    {"StartWhileLockedWaitsForUnlock", WTS_SESSION_LOCK, WTS_SESSION_UNLOCK, true},
};

class KeeperSessionTest : public KeeperTest, public ::testing::WithParamInterface<SessionCase> {};

TEST_P(KeeperSessionTest, StartsNothingUntilTheSessionIsBack) {
    const SessionCase& sessionCase = GetParam();
    start("hold");
    ASSERT_TRUE(waitForStarts(1, 30000));
    HWND channel = keeper->channelWindow();
    ASSERT_TRUE(channel);

    if (sessionCase.stoppedBeforeAway) {
        stopMainProgram();
        ASSERT_EQ(KeeperState.load(), keeperStopped);
        Sleep(1000);  // past the back-off, into the wait for a Start
    }
    ASSERT_TRUE(sendSessionChange(channel, sessionCase.away));
    EXPECT_EQ(sessionSwitchedOut.load(), 1);
    if (sessionCase.stoppedBeforeAway) {
        onIpcStart();
    } else {
        // The service ends itself with 0 on the same notification.
        ASSERT_TRUE(endStandIn(standInStarts().back(), 0));
        ASSERT_TRUE(waitForLine(switchOutLine));
    }
    expectNoFurtherStart(1);

    const unsigned long long backMs = wallClockMs();
    ASSERT_TRUE(sendSessionChange(channel, sessionCase.back));
    EXPECT_EQ(sessionSwitchedOut.load(), 0);
    ASSERT_TRUE(waitForStarts(2, 30000));
    const StandInStart again = standInStarts().back();
    EXPECT_EQ(again.argument, "0");
    EXPECT_GE(again.ms, backMs + settleMs);
    // From above by the keeper's own line: the stand-in's start may be slow.
    const std::vector<std::string> startLines = log.linesContaining("Start Quillmark main program");
    ASSERT_EQ(startLines.size(), 2u);
    EXPECT_LT(logStampMs(startLines.back()), backMs + 1000 + settleMs + slackMs);
    expectNoFurtherStart(2);
}

INSTANTIATE_TEST_SUITE_P(Keeper, KeeperSessionTest, ::testing::ValuesIn(sessionCases),
                         [](const ::testing::TestParamInfo<SessionCase>& info) { return info.param.name; });

// ---- Shutdown ----------------------------------------------------------------
class KeeperShutdownTest;

struct ShutdownCase {
    const char* name;
    const char* plan;
    // Brings the keeper into the wait that the stop signal must end; returns
    // the least time that wait still had to run, 0 when it could not.
    unsigned long (*intoTheWait)(KeeperShutdownTest&);
};

class KeeperShutdownTest : public KeeperTest, public ::testing::WithParamInterface<ShutdownCase> {
public:
    bool lineSeen(const char* inputText) const { return waitForLine(inputText); }
    HWND channelWindow() const { return keeper->channelWindow(); }
};

const ShutdownCase shutdownCases[] = {
    {"DuringTheBackOff", "-1",
     [](KeeperShutdownTest&) -> unsigned long {
         // After the fourth crash the keeper waits 100 + 3500 ms.
         if (!waitForStarts(4, 60000)) return 0;
         Sleep(300);
         return 3000;
     }},
    {"WhileTheSessionIsAway", "hold",
     [](KeeperShutdownTest& inputTest) -> unsigned long {
         if (!waitForStarts(1, 30000)) return 0;
         if (!sendSessionChange(inputTest.channelWindow(), WTS_SESSION_LOCK)) return 0;
         if (!endStandIn(standInStarts().back(), 0) || !inputTest.lineSeen(switchOutLine)) return 0;
         // Switched out, the keeper's wait has no end of its own.
         return 5000;
     }},
    {"WhileStopped", "2",
     [](KeeperShutdownTest&) -> unsigned long {
         if (!waitUntil([] { return KeeperState.load() == keeperStopped; }, 30000)) return 0;
         Sleep(1000);  // past the back-off, into the wait for a Start
         return 5000;
     }},
};

TEST_P(KeeperShutdownTest, EndsTheWaitAtOnce) {
    const ShutdownCase& shutdownCase = GetParam();
    start(shutdownCase.plan);
    const unsigned long remaining = shutdownCase.intoTheWait(*this);
    ASSERT_GT(remaining, 0u);
    const size_t starts = standInStarts().size();
    EXPECT_LT(keeper->stopAndJoin(), remaining);
    EXPECT_EQ(standInStarts().size(), starts);
    // The receivers were joined with the keeper: the channel window is gone.
    EXPECT_EQ(FindWindowW(L"" QM_CHANNEL_MONITOR, nullptr), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Keeper, KeeperShutdownTest, ::testing::ValuesIn(shutdownCases),
                         [](const ::testing::TestParamInfo<ShutdownCase>& info) { return info.param.name; });
}  // namespace
