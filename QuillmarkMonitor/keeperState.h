// The keeper's shared values. Each is one atomic value that the keeper
// thread, the window thread and the IPC receiver threads read and write whole,
// without a lock; the last writer wins.
#pragma once
#include <atomic>
#include <cstdint>

// Values of KeeperState.
enum : int32_t { keeperRun = 1, keeperStopped = 2, keeperRestarting = 3 };

// 1 run (initial), 2 stopped, 3 restarting.
extern std::atomic<int32_t> KeeperState;
// true ("open") except while restartMainProgram is ending the old instance.
extern std::atomic<bool> restartGate;
// true from just before a start of the service until just after it ended
// (setTrayRunning / setTrayStopped); the tray menu reads it.
extern std::atomic<bool> mainProgramRunning;
// 1 while the Windows session is locked or disconnected. The keeper registers
// it as the session flag of IPCHandlers; the channel window sets and clears it.
extern std::atomic<uint8_t> sessionSwitchedOut;
