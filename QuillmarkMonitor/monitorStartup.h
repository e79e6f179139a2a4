// The tray monitor's run from start-up to shutdown: logging, the per-user
// instance lock, language and texts, data folder and components, debug mode,
// the handlers, the screenshot watcher and the keeper, the start-up update
// check, then the hidden main window and its message loop (or, when another
// monitor's window exists, its About box); then the shutdown in order.
// Runs on the program's main thread, which becomes the window thread.
#pragma once
#include <windows.h>

#include <functional>

// The monitor's whole run; always 0, also for a refused second instance.
int runMonitor(HINSTANCE inputModule);

// The outermost handler of the start-up and the message loop: an exception
// of any type that escapes the steps is logged as the error "exception
// occurred: " with its message ("unknown" when it carries none), so that the
// shutdown still follows.
void runLoggingEscapes(const std::function<void()>& inputSteps);
