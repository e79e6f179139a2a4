// The top-window watcher: while an adapter call runs, windows that appear make
// themselves top-most, so dialogs of a windowless service come up in front of
// the browser. Windows that existed before the call are left alone.
//
// Start and stop run on the dispatcher's thread, one watch at a time; the
// watcher thread alone touches the window list between them.
#pragma once
#include <windows.h>

#include <cstdint>

// Notes the existing top-level windows (only those of the process unless
// inputAllWindows), then raises new ones every 300 ms on a thread of its own.
void StartTopWindowWatch(uint32_t inputProcessId, bool inputAllWindows);
// Stops and joins the thread and releases the window list.
void StopTopWindowWatch();

// The EnumWindows callback: notes (snapshot) or raises (watch) one window.
BOOL CALLBACK RaiseNewWindow(HWND inputWindow, LPARAM inputContext);
// The capacity of the window list; kept from one watch to the next.
size_t topWindowListCapacity();
