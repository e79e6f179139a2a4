// The debug-mode event "VelmoraQuillmark_DEBUG_MODE": the monitor creates it
// and pulses it at every switch of debug mode; every other program opens it
// and flips its logging once per pulse it sees. A pulse that falls between two
// waits is missed, as for every waiter of that event. Windows only.
#pragma once
#include <windows.h>

#include <atomic>

// Opens the event with SYNCHRONIZE and EVENT_MODIFY_STATE, never creating it;
// NULL when no program of the session holds it.
HANDLE openDebugModeEvent();

// Waits on the event in steps of 100 ms until the stop signal. Each pulse seen
// turns logging off when ioLogState is set, else on again with the prefix, and
// flips ioLogState; it waits again only once the event is reset, so a pulse
// counts once however late its reset comes. Only this loop may change
// ioLogState while it runs.
void watchDebugModeEvent(HANDLE inputEvent, std::atomic<bool>& ioLogState, const char* inputLogPrefix);
