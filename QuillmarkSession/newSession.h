// The first request of a new session: choosing, copying, loading and
// handshaking the adapter, the version checks and the installer version.
#pragma once
#include "QuillmarkSession/dispatchAnswer.h"

// Takes a slot for the session and sets its adapter up. Returns the slot when
// the request goes on to the adapter, or -1 when the response is complete (an
// echo, a refusal or a failure; a failed session leaves no slot taken).
int openNewSession(DispatchState& inputState, HeapText inputSessionId, const char* inputFunctionName);
