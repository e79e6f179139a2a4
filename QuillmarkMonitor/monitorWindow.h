// The monitor's hidden main window: class "VelmoraQuillmarkMonitor.exe", never
// shown, owner of the tray icon. Its procedure turns tray clicks, menu
// commands and WM_COPYDATA instructions into the monitor's operations, and
// MonitorFinal is the one quit routine of every road out.
//
// The window procedure runs on the window thread; MonitorFinal may also run
// on an IPC receiver thread (the final handler of IPCHandlers).
#pragma once
#include <windows.h>

#include <atomic>

// The class by which the other programs address the monitor.
#define MONITOR_WINDOW_CLASS L"VelmoraQuillmarkMonitor.exe"

// The main window (set by its WM_CREATE); NULL before.
extern std::atomic<HWND> monitorMainWindow;
// The thread whose message loop MonitorFinal ends; 0 = the calling thread.
extern std::atomic<DWORD> monitorWindowThread;
// Set by the first MonitorFinal: the service was stopped on the way out.
extern std::atomic<bool> monitorFinalRan;
// The shell's "TaskbarCreated" message, registered when the program loads.
extern const UINT registerTaskbarCreated;

LRESULT CALLBACK monitorWndProc(HWND inputWindow, UINT inputMessage, WPARAM inputWParam, LPARAM inputLParam);

// Stops the service, removes the tray icon and ends the window thread's
// message loop. A second call stops nothing further.
void MonitorFinal();

// WM_COPYDATA: parses and verifies the message, then acts on its instruction.
void onMonitorCopyData(const COPYDATASTRUCT* inputData);
// The action of a verified instruction (compared whole, case included).
void runMonitorInstruction(const char* inputInstruction, const char* inputMessage);
// WM_COMMAND by its id (the low word of wParam); unknown ids do nothing.
void runMonitorCommand(unsigned inputCommand);
