// The debug-mode watcher: the monitor pulses the named event
// "VelmoraQuillmark_DEBUG_MODE" at every switch of debug mode, and the service
// flips its logging once per pulse it sees. A pulse that falls between two
// waits is missed, as for every waiter of that event.
#pragma once

// Opens the event (never creates it; the monitor does) and starts the watcher
// thread. Without the event the service runs on without the toggle.
void startDebugModeWatcher();
// Thread body: waits on the event in steps of 100 ms until the stop signal.
void DebugModeWatcher();
// Joins the watcher when it was started and closes the event.
void joinDebugModeWatcher();
