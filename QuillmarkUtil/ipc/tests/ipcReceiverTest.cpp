// The IPC receivers in a real peer process: instructions by window message
// and by lock mode reach the registered handlers, bad messages are dropped,
// session changes drive the flag or the final handler, Suicide ends the
// program as registered, and a second receiver keeps only its lock mode.
#include "ipcPeerSupport.h"
#include "QuillmarkUtil/core/wideText.h"
#include "QuillmarkUtil/ipc/ipcNames.h"
#include "QuillmarkUtil/ipc/ipcSend.h"
#include "QuillmarkUtil/ipc/timeValue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {
enum class Path { windowMessage, lockMode, sendWithoutWindow };

const char* pathName(Path path) {
    switch (path) {
    case Path::windowMessage: return "WindowMessage";
    case Path::lockMode: return "LockMode";
    case Path::sendWithoutWindow: return "SendWithoutWindow";
    }
    return "";
}

// Delivers the instruction to the peer on the path; false when it could not be sent.
bool deliver(Path path, const std::string& channel, const std::string& instruction) {
    switch (path) {
    case Path::windowMessage: return sendRawCopyData(channel, signedMessageJson(channel, instruction));
    case Path::lockMode: return holdLockMode(channel, instruction);
    case Path::sendWithoutWindow: return sendIPCMsgWin(QM_SENDER_WORKER, channel.c_str(), instruction.c_str());
    }
    return false;
}

class IpcReceiver : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(log.enable("IpcReceiverTest")); }
    size_t count(const Peer& peer, const std::string& text) const {
        return linesOf(log, peer.process.id, text).size();
    }
    LogFixture log;
};

struct DeliveryCase {
    const char* instruction;
    const char* handled;  // what the handler logs, "start" ...
    const char* lockModeText;
    Path path;
};

class InstructionDelivery : public IpcReceiver, public testing::WithParamInterface<DeliveryCase> {};

TEST_P(InstructionDelivery, ReachesTheRegisteredHandler) {
    const DeliveryCase& c = GetParam();
    std::string channel = std::string("QmIpcDeliver") + c.handled + pathName(c.path);
    Peer peer = startPeer(log, channel, c.path == Path::sendWithoutWindow ? "strl" : "str");
    ASSERT_TRUE(peer.ready);
    ASSERT_TRUE(deliver(c.path, channel, c.instruction));

    std::string handlerLine = std::string("Handler ran: ") + c.handled;
    std::string executeLine = std::string("Execute ") + c.handled + " function";
    std::string lockModeLine = std::string("IPC Message Lock Mode: ") + c.lockModeText;
    std::string windowLine = std::string("Receive COPYDATA message: ") + c.instruction;
    if (c.path == Path::windowMessage) {
        // Handled before SendMessage returned.
        EXPECT_EQ(1u, count(peer, windowLine));
        EXPECT_EQ(1u, count(peer, "Receive message: " + std::string(c.instruction)));
        EXPECT_EQ(1u, count(peer, executeLine));
        EXPECT_EQ(1u, count(peer, handlerLine));
        Sleep(300);
        EXPECT_EQ(0u, count(peer, "IPC Message Lock Mode: "));
    } else {
        EXPECT_TRUE(waitForLine(log, peer.process.id, handlerLine));
        EXPECT_LE(1u, count(peer, lockModeLine));
        EXPECT_LE(1u, count(peer, executeLine));
        EXPECT_EQ(0u, count(peer, "Receive COPYDATA message: "));
    }
    if (c.path == Path::sendWithoutWindow) {
        EXPECT_EQ(1u, linesOf(log, GetCurrentProcessId(), channel + " not found").size());
    }
    EXPECT_EQ(-1, peer.process.wait(0)) << "the peer keeps running";
}

std::vector<DeliveryCase> deliveryCases() {
    std::vector<DeliveryCase> cases;
    for (Path path : {Path::windowMessage, Path::lockMode, Path::sendWithoutWindow}) {
        cases.push_back({QM_INSTRUCTION_START, "start", "Recivie start message", path});
        cases.push_back({QM_INSTRUCTION_STOP, "stop", "Recivie stop message", path});
        cases.push_back({QM_INSTRUCTION_RESTART, "restart", "Recivie restart message", path});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Paths, InstructionDelivery, testing::ValuesIn(deliveryCases()),
                         [](const testing::TestParamInfo<DeliveryCase>& info) {
                             return std::string(info.param.handled) + pathName(info.param.path);
                         });

struct SuicideCase {
    const char* name;
    const char* options;
    Path path;
    long exitCode;  // 3: ended by the program after final, 0: ended by the receiver
    std::vector<const char*> lines;
};

class SuicideInstruction : public IpcReceiver, public testing::WithParamInterface<SuicideCase> {};

TEST_P(SuicideInstruction, EndsTheProgramAsRegistered) {
    const SuicideCase& c = GetParam();
    std::string channel = std::string("QmIpcSuicide") + c.name;
    Peer peer = startPeer(log, channel, c.options);
    ASSERT_TRUE(peer.ready);
    ASSERT_TRUE(deliver(c.path, channel, QM_INSTRUCTION_SUICIDE));
    EXPECT_EQ(c.exitCode, peer.process.wait(10000));
    for (const char* line : c.lines) EXPECT_LE(1u, count(peer, line)) << line;
    bool hasFinal = std::string(c.options).find('f') != std::string::npos;
    EXPECT_EQ(hasFinal, count(peer, "Handler ran: final") > 0);
    // Only an orderly end passes the peer's own last line.
    EXPECT_EQ(c.exitCode == 3, count(peer, "Peer ends with ") > 0);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, SuicideInstruction,
    testing::Values(
        SuicideCase{"WindowMessageWithFinal", "f", Path::windowMessage, 3,
                    {"Receive message: QuillmarkInstruction_Suicide", "Execute final function"}},
        SuicideCase{"WindowMessageWithoutFinal", "-", Path::windowMessage, 0,
                    {"Receive message: QuillmarkInstruction_Suicide", "Execute exit"}},
        SuicideCase{"LockModeWithFinal", "f", Path::lockMode, 0,
                    {"IPC Message Lock Mode: Recivie Suicide message", "IPC Message Lock Mode: Exec final function"}},
        SuicideCase{"LockModeWithoutFinal", "-", Path::lockMode, 0, {"IPC Message Lock Mode: Recivie Suicide message"}},
        SuicideCase{"LockModeWithoutWindow", "lf", Path::sendWithoutWindow, 0,
                    {"IPC Message Lock Mode: Recivie Suicide message", "IPC Message Lock Mode: Exec final function"}}),
    [](const testing::TestParamInfo<SuicideCase>& info) { return std::string(info.param.name); });

TEST_F(IpcReceiver, WindowSuicideWithFinalEndsOnlyTheLockModeThread) {
    std::string channel = "QmIpcSuicideKeepsWindow";
    Peer peer = startPeer(log, channel, "tk");
    ASSERT_TRUE(peer.ready);
    ASSERT_TRUE(sendRawCopyData(channel, signedMessageJson(channel, QM_INSTRUCTION_SUICIDE)));
    EXPECT_EQ(1u, count(peer, "Handler ran: final"));
    Sleep(200);
    ASSERT_TRUE(holdLockMode(channel, QM_INSTRUCTION_STOP, 500));
    Sleep(200);
    EXPECT_EQ(0u, count(peer, "Recivie stop message"));
    ASSERT_TRUE(sendRawCopyData(channel, signedMessageJson(channel, QM_INSTRUCTION_STOP)));
    EXPECT_EQ(1u, count(peer, "Handler ran: stop"));
    EXPECT_EQ(-1, peer.process.wait(0));
}

TEST_F(IpcReceiver, MissingHandlersAndUnknownInstructionsAreOnlyLogged) {
    std::string channel = "QmIpcNoHandlers";
    Peer peer = startPeer(log, channel, "-");
    ASSERT_TRUE(peer.ready);
    struct Case {
        const char* instruction;
        const char* line;
    };
    const Case cases[] = {
        {QM_INSTRUCTION_START, "No start function"},
        {QM_INSTRUCTION_STOP, "No stop function"},
        {QM_INSTRUCTION_RESTART, "No restart function"},
        {"QuillmarkInstruction_ShowCertNewestMsg", "Receive UNKNOW instruction: QuillmarkInstruction_ShowCertNewestMsg"},
        {"quillmarkinstruction_stop", "Receive UNKNOW instruction: quillmarkinstruction_stop"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(sendRawCopyData(channel, signedMessageJson(channel, c.instruction)));
        EXPECT_EQ(1u, count(peer, c.line)) << c.instruction;
    }
    EXPECT_EQ(2u, count(peer, "Receive UNKNOW message: "));
    ASSERT_TRUE(holdLockMode(channel, QM_INSTRUCTION_STOP));
    EXPECT_TRUE(waitForLine(log, peer.process.id, "Recivie stop message"));
    Sleep(200);
    EXPECT_LE(2u, count(peer, "No stop function"));
    EXPECT_EQ(-1, peer.process.wait(0));
}

TEST_F(IpcReceiver, LockModeMonitorStartRunsTheWorkerStart) {
    std::string channel = "QmIpcMonitorStart";
    Peer peer = startPeer(log, channel, "-");
    ASSERT_TRUE(peer.ready);
    ASSERT_TRUE(holdLockMode(channel, QM_INSTRUCTION_MONITOR_START));
    EXPECT_TRUE(waitForLine(log, peer.process.id, "IPC Message Lock Mode: Recivie MonitorStart message"));
    EXPECT_TRUE(waitForLine(log, peer.process.id, "hideNOWaitCommand: VelmoraQuillmarkWorker.exe -start"));
    EXPECT_EQ(-1, peer.process.wait(0));
}

// Replaces the value of one key of a message's JSON text.
std::string withValue(const std::string& json, const std::string& key,
                      const std::function<std::string(const std::string&)>& change) {
    std::string opening = "\"" + key + "\":\"";
    size_t start = json.find(opening);
    if (start == std::string::npos) return json;
    start += opening.size();
    size_t end = json.find('"', start);
    return json.substr(0, start) + change(json.substr(start, end - start)) + json.substr(end);
}

TEST_F(IpcReceiver, MessagesAreCheckedBeforeTheyAct) {
    std::string channel = "QmIpcChecks";
    Peer peer = startPeer(log, channel, "t");
    ASSERT_TRUE(peer.ready);
    auto signedNow = [&channel] { return signedMessageJson(channel, QM_INSTRUCTION_STOP); };
    auto set = [](const char* value) { return [value](const std::string&) { return std::string(value); }; };
    const std::string replay = "QuillmarkMessage verify fail: Replay attack";
    const std::string badDigest = "QuillmarkMessage verify state: Fail";
    struct Case {
        const char* name;
        std::function<std::string()> data;
        bool withZero;
        std::string reason;  // "" when accepted
    };
    const std::vector<Case> cases = {
        {"stamped now", signedNow, true, ""},
        {"sent without its terminating zero", signedNow, false, ""},
        {"one second old", [&] { return signedMessageJson(channel, QM_INSTRUCTION_STOP, -1); }, true, ""},
        {"three seconds old", [&] { return signedMessageJson(channel, QM_INSTRUCTION_STOP, -3); }, true, replay},
        {"an hour old", [&] { return signedMessageJson(channel, QM_INSTRUCTION_STOP, -3600); }, true, replay},
        {"from the future", [&] { return signedMessageJson(channel, QM_INSTRUCTION_STOP, 2); }, true, replay},
        {"lower-case HashValue",
         [&] {
             return withValue(signedNow(), "HashValue", [](const std::string& hash) {
                 std::string lower = hash;
                 for (char& c : lower) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
                 return lower;
             });
         },
         true, badDigest},
        {"From changed", [&] { return withValue(signedNow(), "From", set("VelmoraQuillmark.exe")); }, true, badDigest},
        {"To changed", [&] { return withValue(signedNow(), "To", set("VelmoraMonitor")); }, true, badDigest},
        {"Message changed", [&] { return withValue(signedNow(), "Message", set("x")); }, true, badDigest},
        {"Instruction changed",
         [&] { return withValue(signedNow(), "Instruction", set("QuillmarkInstruction_Stop ")); }, true, badDigest},
        {"TimeValue changed",
         [&] {
             char* earlier = timeValueHex(getTimeValue() - 1);
             std::string text = withValue(signedNow(), "TimeValue", set(earlier));
             free(earlier);
             return text;
         },
         true, badDigest},
        {"HashValue missing", [&] { return withValue(signedNow(), "HashValue", set("")); }, true, badDigest},
        {"not a message", [] { return std::string("QuillmarkInstruction_Stop"); }, true, replay},
    };
    for (const Case& c : cases) {
        size_t ran = count(peer, "Handler ran: stop");
        size_t failed = count(peer, "Verify QuillmarkMessage fail");
        size_t reasons = c.reason.empty() ? 0 : count(peer, c.reason);
        ASSERT_TRUE(sendRawCopyData(channel, c.data(), c.withZero)) << c.name;
        bool accepted = c.reason.empty();
        EXPECT_EQ(ran + (accepted ? 1 : 0), count(peer, "Handler ran: stop")) << c.name;
        EXPECT_EQ(failed + (accepted ? 0 : 1), count(peer, "Verify QuillmarkMessage fail")) << c.name;
        if (!accepted) {
            EXPECT_EQ(reasons + 1, count(peer, c.reason)) << c.name;
        }
    }
    EXPECT_LE(2u, count(peer, "QuillmarkMessage now time value: "));
    EXPECT_LE(2u, count(peer, "QuillmarkMessage message time value: "));
}

TEST_F(IpcReceiver, SessionChangesDriveTheSessionFlag) {
    std::string channel = "QmIpcSessionFlag";
    Peer peer = startPeer(log, channel, "gf");
    ASSERT_TRUE(peer.ready);
    HWND window = FindWindowW(L"QmIpcSessionFlag", nullptr);
    ASSERT_TRUE(window);
    struct Case {
        WPARAM event;
        const char* line;
        int flag;  // the flag afterwards; -1 when the event leaves it alone
    };
    const Case cases[] = {
        {WTS_SESSION_LOCK, "Receive windows lock signal", 1},
        {WTS_SESSION_LOGON, "Receive unknow system signal: 5", -1},
        {WTS_SESSION_UNLOCK, "Receive windows unlock signal", 0},
        {WTS_CONSOLE_DISCONNECT, "Receive disconnect signal", 1},
        {WTS_SESSION_LOGOFF, "Receive unknow system signal: 6", -1},
        {WTS_CONSOLE_CONNECT, "Receive connect signal", 0},
        {WTS_REMOTE_DISCONNECT, "Receive remote disconnect signal", 1},
        {WTS_REMOTE_CONNECT, "Receive remote connect signal", 0},
    };
    size_t flagLines = 0;
    for (const Case& c : cases) {
        SendMessageW(window, WM_WTSSESSION_CHANGE, c.event, 0);
        EXPECT_EQ(1u, count(peer, c.line)) << c.line;
        if (c.flag >= 0) {
            ++flagLines;
            ASSERT_TRUE(waitForLines(log, peer.process.id, "Session flag: ", flagLines)) << c.line;
        } else {
            Sleep(200);
        }
        std::vector<std::string> flags = linesOf(log, peer.process.id, "Session flag: ");
        ASSERT_EQ(flagLines, flags.size()) << c.line;
        if (c.flag >= 0) {
            const std::string& last = flags.back();
            std::string expected = "Session flag: " + std::to_string(c.flag);
            EXPECT_EQ(expected, last.substr(last.size() - std::min(last.size(), expected.size()))) << c.line;
        }
    }
    EXPECT_EQ(0u, count(peer, "HANDLER: "));
    EXPECT_EQ(0u, count(peer, "Handler ran: final"));
    EXPECT_EQ(-1, peer.process.wait(0));
}

TEST_F(IpcReceiver, SessionLockWithoutFlagRunsFinalOrEndsTheProgram) {
    struct Case {
        const char* name;
        const char* options;
        long exitCode;
    };
    const Case cases[] = {{"WithFinal", "f", 3}, {"WithoutFinal", "-", 0}};
    for (const Case& c : cases) {
        std::string channel = std::string("QmIpcSessionNoFlag") + c.name;
        Peer peer = startPeer(log, channel, c.options);
        ASSERT_TRUE(peer.ready) << c.name;
        HWND window = FindWindowW(utf8ToWide(channel.c_str()).c_str(), nullptr);
        ASSERT_TRUE(window) << c.name;
        SendMessageW(window, WM_WTSSESSION_CHANGE, WTS_SESSION_UNLOCK, 0);
        EXPECT_EQ(1u, count(peer, "CONNECT_HANDLER: not set")) << c.name;
        EXPECT_EQ(-1, peer.process.wait(200)) << c.name;
        SendMessageW(window, WM_WTSSESSION_CHANGE, WTS_SESSION_LOCK, 0);
        EXPECT_EQ(c.exitCode, peer.process.wait(10000)) << c.name;
        EXPECT_EQ(1u, count(peer, "DISCONNECT_HANDLER: not set")) << c.name;
        EXPECT_EQ(c.exitCode == 3, count(peer, "Handler ran: final") == 1) << c.name;
    }
}

TEST_F(IpcReceiver, SecondReceiverOnAChannelKeepsOnlyItsLockMode) {
    std::string channel = "QmIpcSecond";
    Peer first = startPeer(log, channel, "tk");
    ASSERT_TRUE(first.ready);
    Peer second = startPeer(log, channel, "tk");
    ASSERT_TRUE(second.ready);
    // Started twice in one program, the second window thread finds the first window.
    Peer twice = startPeer(log, "QmIpcTwice", "tk2");
    ASSERT_TRUE(twice.ready);
    EXPECT_EQ(1u, count(first, "Start Windows API IPC message receiver: Success"));
    EXPECT_EQ(1u, count(second, "[Catastrophic failure] Start Windows API IPC message receiver: Fail"));
    EXPECT_EQ(0u, count(second, "Start Windows API IPC message receiver: Success"));
    EXPECT_TRUE(waitForLine(log, twice.process.id, "[Catastrophic failure] Start Windows API IPC message receiver: Fail"));
    EXPECT_EQ(1u, count(twice, "Start Windows API IPC message receiver: Success"));

    // Two lock-mode threads on one channel must not take each other's probes
    // for instructions.
    Sleep(2000);
    for (Peer* peer : {&first, &second, &twice}) {
        EXPECT_EQ(0u, count(*peer, "Recivie")) << peer->channel;
        EXPECT_EQ(-1, peer->process.wait(0)) << peer->channel;
    }

    ASSERT_TRUE(holdLockMode(channel, QM_INSTRUCTION_STOP));
    EXPECT_TRUE(waitForLine(log, first.process.id, "Handler ran: stop"));
    EXPECT_TRUE(waitForLine(log, second.process.id, "Handler ran: stop"));
    ASSERT_TRUE(sendRawCopyData(channel, signedMessageJson(channel, QM_INSTRUCTION_STOP)));
    EXPECT_EQ(1u, count(first, "Receive COPYDATA message: "));
    EXPECT_EQ(0u, count(second, "Receive COPYDATA message: "));
    EXPECT_EQ(0u, count(second, "Recivie Suicide message"));
}

TEST_F(IpcReceiver, FailingLockModeProbesAreNotInstructions) {
    // No mutex can be named with a backslash here, so every probe fails; the
    // failure must not read as a held mutex (which would be a Suicide first).
    std::string channel = "QmIpc\\NoMutex";
    Peer peer = startPeer(log, channel, "tf");
    ASSERT_TRUE(peer.ready);
    EXPECT_EQ(-1, peer.process.wait(1500)) << "the peer keeps running";
    EXPECT_EQ(0u, count(peer, "Recivie"));
    EXPECT_EQ(0u, count(peer, "Handler ran: "));
    // Logged when the probe starts failing, not on every pass.
    EXPECT_EQ(1u, count(peer, "IPC Message Lock Mode probe failed: QuillmarkInstruction_Suicide"));
    EXPECT_EQ(1u, count(peer, "IPC Message Lock Mode probe failed: QuillmarkInstruction_Restart"));
    // The window still works (the JSON text has no escapes, so To is a plain name).
    ASSERT_TRUE(sendRawCopyData(channel, signedMessageJson("QmIpcNoMutex", QM_INSTRUCTION_STOP)));
    EXPECT_EQ(1u, count(peer, "Handler ran: stop"));
}
}  // namespace
