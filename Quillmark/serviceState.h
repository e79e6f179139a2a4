// Process-wide state of the signing service program: what start-up fills, what
// the stop routine and the debug-mode watcher switch, and the exit code the
// monitor's keeper reads. The start-up thread writes the paths and the event
// before any other thread of this file runs; the flags are atomics because the
// IPC receiver threads and the watcher touch them.
#pragma once
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <thread>

// Exit codes as the keeper reads them: 0 run again, a positive code stays stopped.
constexpr int32_t serviceExitNormal = 0;
constexpr int32_t serviceExitNoPort = 1;   // no key, or no port could be served
constexpr int32_t serviceExitNoFiles = 2;  // no data folder, program folder or certificate

// The service's product word: log prefix, data folder word and crash dump prefix.
#define QUILLMARK_SERVICE_WORD "VelmoraQuillmark"

// The program folder (getModuleDirectory), a heap text held until shutdown.
extern wchar_t* executePath;
// Set once by QuillmarkFinal; the main thread's wait ends on it.
extern std::atomic<uint8_t> exitFlag;
// True while this program has switched logging on.
extern std::atomic<bool> logState;
// "VelmoraQuillmark_DEBUG_MODE", or NULL when it could not be opened.
extern HANDLE debugModeEvent;
extern std::thread debugModeWatcherThread;
extern int32_t serviceExitCode;
