// The one lock of request processing: the HTTPS front holds it for each request
// it processes, the stop routine while it releases the adapters. DispatchRequest
// and ReleaseAllAdapters take it themselves as well, so each of them is safe
// alone; it is recursive, so a caller that already holds it may call them.
#pragma once
#include <mutex>

extern std::recursive_mutex requestLock;
