// The worker's watchdog ("-watchdog"): one per user, held by the lock
// "VelmoraQuillmarkWatchdog". It probes the monitor's instance lock every
// second and, once it gets it (the monitor has ended), starts
// "VelmoraQuillmarkWorker.exe -reset" and ends. It follows the debug mode on
// the debug-mode event and receives on the channel "VelmoraQuillmarkWatchdog",
// where a Suicide ends the process at once. Windows only.
#pragma once

// Runs the watchdog on the calling (main) thread until the reset is started
// or a second watchdog finds the lock taken. inputLogPrefix is the prefix the
// run's logging was set up with; inputLogOn whether that switched logging on.
// Every thread it starts is joined before it returns.
void runWatchdog(const char* inputLogPrefix, bool inputLogOn);

// The holder of "VelmoraQuillmark_DEBUG_MODE". Open fails when the holder
// already holds a handle or no program holds the event; close empties the
// holder and is run at the end of every worker run.
bool openDebugStatusUpdateEvent();
void closeDebugStatusUpdateEvent();

// Thread body: flips the worker's logging at each pulse of the held event
// until the stop signal. While the holder is empty (no monitor had made the
// event yet) it tries to open the event every half second.
void DebugModeWatcher();
