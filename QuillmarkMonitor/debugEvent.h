// The named event "VelmoraQuillmark_DEBUG_MODE" (session namespace) that
// tells the system's other programs that debug mode changed. A pulse releases
// only the threads that wait at that moment.
#pragma once
#include <windows.h>

// NULL when the event is not held.
extern HANDLE debugStatusUpdateEvent;

// Opens the event, or creates it (manual reset, not signalled) when it is
// missing. False and nothing done when a handle is already held; otherwise
// whether one is held now. Called once by the start-up.
bool openOrCreateDebugStatusUpdateEvent();
// SetEvent and, when that succeeded, ResetEvent at once; nothing without a handle.
void pulseDebugStatusUpdateEvent();
// Closes a held handle; run when the program ends.
void closeDebugStatusUpdateEvent();
