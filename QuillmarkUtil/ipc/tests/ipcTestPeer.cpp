// Peer program of the IPC tests (not a deliverable).
//   ipcTestPeer receive <channel> <options>
//     runs the IPC receivers on the channel with handlers that log what they
//     got ("Handler ran: stop" ...); options, letters in one word ("-" none):
//       s t r  start, stop, restart handlers
//       f      final handler that logs and signals stop
//       k      final handler that only logs (the program keeps running)
//       g      a session flag; each change is logged as "Session flag: <n>"
//       l      only the lock-mode thread, no window
//       2      start the receivers twice
//     Exit code 3 after a stop signal, 4 after 60 s; the receivers' own exits give 0.
//   ipcTestPeer send <receiver> <instruction>
//     sendIPCMsg as "QuillmarkWorker"; exit code 1 when it reports success, 2 otherwise.
#include "QuillmarkUtil/core/log.h"
#include "QuillmarkUtil/ipc/ipcNames.h"
#include "QuillmarkUtil/ipc/ipcReceivers.h"
#include "QuillmarkUtil/ipc/ipcSend.h"
#include "QuillmarkUtil/ipc/stopSignal.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

namespace {
std::atomic<uint8_t> sessionFlag{0};

void ranStart() { logNormal("Handler ran: ", "start"); }
void ranStop() { logNormal("Handler ran: ", "stop"); }
void ranRestart() { logNormal("Handler ran: ", "restart"); }
void ranFinalAndStop() {
    logNormal("Handler ran: ", "final");
    signalStop();
}
void ranFinal() { logNormal("Handler ran: ", "final"); }

int receive(const std::string& channel, const std::string& options) {
    auto has = [&options](char option) { return options.find(option) != std::string::npos; };
    if (has('s')) IPCHandlers.start = ranStart;
    if (has('t')) IPCHandlers.stop = ranStop;
    if (has('r')) IPCHandlers.restart = ranRestart;
    if (has('f')) IPCHandlers.final = ranFinalAndStop;
    if (has('k')) IPCHandlers.final = ranFinal;
    if (has('g')) IPCHandlers.sessionFlag = &sessionFlag;
    ipcChannelName = channel.c_str();

    std::thread lockModeOnly;
    if (has('l')) {
        lockModeOnly = std::thread(ipcLockModeReceiver, channel.c_str());
    } else {
        startIPCReceivers();
        if (has('2')) startIPCReceivers();
    }
    logNormal("Peer ready on ", channel.c_str());

    uint8_t seenFlag = 0;
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (stopFlag.load() == 0 && std::chrono::steady_clock::now() < end) {
        interruptibleSleep(20);
        uint8_t flag = sessionFlag.load();
        if (flag != seenFlag) logNormalInt("Session flag: ", flag);
        seenFlag = flag;
    }
    int code = stopFlag.load() ? 3 : 4;
    signalStop();
    joinIPCReceivers();
    if (lockModeOnly.joinable()) lockModeOnly.join();
    logNormalInt("Peer ends with ", code);
    return code;
}
}  // namespace

int main(int argc, char** argv) {
    setLog("IpcTestPeer");
    if (argc == 4 && strcmp(argv[1], "receive") == 0) return receive(argv[2], argv[3]);
    if (argc == 4 && strcmp(argv[1], "send") == 0) {
        ipcSenderName = QM_SENDER_WORKER;
        return sendIPCMsg(argv[2], argv[3]) ? 1 : 2;
    }
    return 64;
}
