// The service's stop routine, registered as the stop, restart and final handler
// of the IPC receivers and run by the entry point after an exception.
#pragma once

// Releases every session's adapter, then sets the exit flag and the stop
// signal. Safe to run more than once (one Stop reaches both receivers) and
// from any thread; it holds the request lock, so it never runs during a
// request and two runs never overlap.
void QuillmarkFinal();
