// The tray monitor's run from start-up to shutdown: logging, the per-user
// instance lock, language and texts, data folder and components, debug mode,
// the handlers, the screenshot watcher and the keeper, the start-up update
// check, then the hidden main window and its message loop (or, when another
// monitor's window exists, its About box); then the shutdown in order.
// Runs on the program's main thread, which becomes the window thread.
#pragma once
#include <windows.h>

// The monitor's whole run; always 0, also for a refused second instance.
int runMonitor(HINSTANCE inputModule);
