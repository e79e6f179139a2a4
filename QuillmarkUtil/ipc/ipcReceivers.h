// The IPC receivers of a program: a window thread (hidden window named after
// the channel: WM_COPYDATA and session changes) and a lock-mode thread that
// polls the per-user mutexes "<channel><instruction>". Windows only.
//
// The program fills IPCHandlers and ipcChannelName before startIPCReceivers
// and does not change them while the receivers run. Handlers run on the
// receiver threads, and one send normally reaches them twice (window message
// and lock mode), so they must tolerate repeats and calls from either thread.
#pragma once
#include <windows.h>

#include <atomic>
#include <cstdint>

struct IPCHandlerTable {
    void (*start)();
    void (*stop)();
    void (*restart)();
    // Run for Suicide and, without a session flag, for a session lock or disconnect.
    void (*final)();
    // Owned by the program: 1 while the session is switched away, 0 when back.
    std::atomic<uint8_t>* sessionFlag;
};

extern IPCHandlerTable IPCHandlers;
// The program's channel, e.g. "VelmoraQuillmark.exe".
extern const char* ipcChannelName;
// Set by a Suicide that came by window message; ends the lock-mode loop.
extern std::atomic<uint8_t> suicideFlag;

void startIPCReceivers();
// Call from a thread other than the receivers; joins every receiver started so far.
void joinIPCReceivers();

// Runs a program handler of the table for a received instruction, logging
// inputExecuteText first, or logs inputMissingText when the program has none.
void runIPCHandler(void (*inputHandler)(), const char* inputExecuteText, const char* inputMissingText);

// Thread bodies, given the channel name, and the channel window's procedure.
void ipcWindowReceiver(const char* inputChannel);
void ipcLockModeReceiver(const char* inputChannel);
LRESULT CALLBACK ipcWindowProc(HWND inputWindow, UINT inputMessage, WPARAM inputWParam, LPARAM inputLParam);
