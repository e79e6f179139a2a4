// Sending: a sender program reaches a receiver by both paths and reports
// whether it held the lock-mode mutex; a missing window is no error, a held
// mutex is, and an empty instruction sends nothing.
#include "ipcPeerSupport.h"
#include "QuillmarkUtil/core/namedMutex.h"
#include "QuillmarkUtil/core/wideText.h"
#include "QuillmarkUtil/ipc/ipcNames.h"
#include "QuillmarkUtil/ipc/ipcSend.h"

#include <gtest/gtest.h>

#include <string>

namespace {
class IpcSend : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(log.enable("IpcSendTest")); }
    size_t ownLines(const std::string& text) const { return linesOf(log, GetCurrentProcessId(), text).size(); }
    LogFixture log;
};

long runSender(const std::string& to, const std::string& instruction) {
    return runHelper(L"ipcTestPeer.exe", utf8ToWide(("send " + to + " " + instruction).c_str()), 15000);
}

TEST_F(IpcSend, SenderProgramReachesTheReceiverByBothPaths) {
    std::string channel = "QmIpcSendBoth";
    Peer peer = startPeer(log, channel, "r");
    ASSERT_TRUE(peer.ready);
    ChildProcess sender = startHelper(L"ipcTestPeer.exe", utf8ToWide(("send " + channel + " " QM_INSTRUCTION_RESTART).c_str()));
    // The lock-mode mutex is held for about 100 ms after the window message.
    EXPECT_TRUE(waitForLine(log, sender.id, "sendIPCMsgWin: Lock Mode"));
    EXPECT_EQ(1, sender.wait(15000));
    EXPECT_EQ(1u, linesOf(log, sender.id, "Send message final result: Success").size());
    EXPECT_EQ(1u, linesOf(log, peer.process.id, "Receive COPYDATA message: QuillmarkInstruction_Restart").size());
    EXPECT_TRUE(waitForLine(log, peer.process.id, "IPC Message Lock Mode: Recivie restart message"));
    EXPECT_LE(2u, linesOf(log, peer.process.id, "Handler ran: restart").size());
}

TEST_F(IpcSend, HeldLockModeMutexFailsTheSendAfterTheWindowMessage) {
    std::string channel = "QmIpcSendHeld";
    Peer peer = startPeer(log, channel, "t");
    ASSERT_TRUE(peer.ready);
    HANDLE held = getMutexLock(utf8ToWide((channel + QM_INSTRUCTION_STOP).c_str()).c_str(), 0);
    ASSERT_TRUE(held);
    long code = runSender(channel, QM_INSTRUCTION_STOP);
    releaseMutexLock(held);
    EXPECT_EQ(2, code);
    EXPECT_EQ(1u, linesOf(log, peer.process.id, "Receive COPYDATA message: QuillmarkInstruction_Stop").size());
    EXPECT_EQ(1u, log.linesContaining("Send message final result: Fail").size());
}

TEST_F(IpcSend, MissingReceiverWindowIsNoError) {
    EXPECT_TRUE(sendIPCMsgWin(QM_SENDER_WORKER, "QmIpcSendNobody", QM_INSTRUCTION_STOP));
    EXPECT_EQ(1u, ownLines("QmIpcSendNobody not found"));
    EXPECT_EQ(1u, ownLines("sendIPCMsgWin: Lock Mode"));
}

TEST_F(IpcSend, IncompleteSendsSendNothing) {
    ipcSenderName = QM_SENDER_WORKER;
    EXPECT_FALSE(sendIPCMsg("QmIpcSendEmpty", ""));
    EXPECT_FALSE(sendIPCMsg("QmIpcSendEmpty", nullptr));
    EXPECT_EQ(2u, ownLines("Instruction is empty"));
    EXPECT_FALSE(sendIPCMsg(nullptr, QM_INSTRUCTION_STOP));
    EXPECT_EQ(1u, ownLines("Parameter kcstrInputTo is null at"));
    EXPECT_EQ(3u, ownLines("Send message final result: Fail"));
    EXPECT_EQ(0u, ownLines("Send message mode: "));

    ipcSenderName = nullptr;
    EXPECT_FALSE(sendIPCMsg("QmIpcSendEmpty", QM_INSTRUCTION_STOP));
    EXPECT_EQ(1u, ownLines("Parameter kcstrInputFrom is null at"));
    EXPECT_EQ(0u, ownLines("Send message mode: "));
}
}  // namespace
