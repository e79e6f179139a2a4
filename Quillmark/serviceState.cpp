// Storage of the service program's process-wide state (see serviceState.h).
#include "Quillmark/serviceState.h"

wchar_t* executePath = nullptr;
std::atomic<uint8_t> exitFlag{0};
std::atomic<bool> logState{false};
HANDLE debugModeEvent = nullptr;
std::thread debugModeWatcherThread;
int32_t serviceExitCode = serviceExitNormal;
