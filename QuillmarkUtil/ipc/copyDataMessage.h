// An IPC message received by WM_COPYDATA: the block's text (its bytes up to
// the first zero byte, never beyond cbData), parsed and verified. Windows only.
// Any thread: receipts on several threads are parsed one at a time.
#pragma once
#include <windows.h>

#include "QuillmarkUtil/ipc/quillmarkMessage.h"

// New heap text the caller frees; NULL for an absent block or no memory.
char* copyDataText(const COPYDATASTRUCT* inputData);
// The parsed message when it passes verifyQuillmarkMessage, released by the
// caller with freeQuillmarkMessage; otherwise logs (warning) "Verify
// QuillmarkMessage fail" and gives NULL.
QuillmarkMessage* receiveCopyDataMessage(const COPYDATASTRUCT* inputData);
