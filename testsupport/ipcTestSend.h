// Reaching a program's IPC channel from a test one way at a time, where the
// real sender always uses both: a signed WM_COPYDATA to the channel window
// only, or the lock-mode mutex only, or a session-change notification.
#pragma once
#include <windows.h>

// The channel's window (class = channel name), or NULL.
HWND channelWindow(const char* inputChannel);
// A signed instruction from inputFrom by WM_COPYDATA only; false when there is
// no window or the message was not handled in time.
bool sendInstructionByWindow(const char* inputChannel, const char* inputFrom, const char* inputInstruction);
// The instruction's per-user mutex "<channel><instruction>" held for several
// passes of the receiver's poll; false when it could not be taken.
bool sendInstructionByLockMode(const char* inputChannel, const char* inputInstruction);
// WM_WTSSESSION_CHANGE (WTS_SESSION_LOCK and the like) to the channel window.
bool sendSessionChangeTo(const char* inputChannel, WPARAM inputEvent);
