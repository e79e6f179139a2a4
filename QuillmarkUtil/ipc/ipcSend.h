// Sending an IPC instruction: WM_COPYDATA to the window whose class is the
// receiver's name, then lock mode (the per-user mutex "<receiver><instruction>"
// held for 100 ms). Blocks for the receiver's handling and the 100 ms.
// Windows only.
#pragma once

// The program's own From name for sendIPCMsg, e.g. "QuillmarkWorker".
extern const char* ipcSenderName;

// True when the lock-mode mutex was held; whether a window took the message
// does not change the result.
bool sendIPCMsgWin(const char* kcstrInputFrom, const char* kcstrInputTo, const char* kcstrInputInstruction);
// sendIPCMsgWin from ipcSenderName; an empty instruction sends nothing.
bool sendIPCMsg(const char* kcstrInputTo, const char* kcstrInputInstruction);
