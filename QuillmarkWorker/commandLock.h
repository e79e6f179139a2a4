// The worker's per-user command lock "QuillmarkWorker": runs of the six
// service-control switches hold it from their start to their end, so a second
// such run waits for the first. Windows only.
#pragma once
#include <windows.h>

// Eleven tries of 200 ms, each failed one followed by 500 ms; after the last,
// "Get mutex lock time out" and NULL. A mutex that another process keeps open
// fails a try at once, so a lock held throughout gives up after about 5.5 s.
HANDLE takeCommandLock();
