// The keeper's shared values (see keeperState.h).
#include "QuillmarkMonitor/keeperState.h"

std::atomic<int32_t> KeeperState{keeperRun};
std::atomic<bool> restartGate{true};
std::atomic<bool> mainProgramRunning{false};
std::atomic<uint8_t> sessionSwitchedOut{0};
