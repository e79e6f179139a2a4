// The request lock (see requestLock.h).
#include "QuillmarkSession/requestLock.h"

std::recursive_mutex requestLock;
