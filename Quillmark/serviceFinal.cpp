// The stop routine (see serviceFinal.h).
#include "Quillmark/serviceFinal.h"
#include "Quillmark/serviceState.h"
#include "QuillmarkSession/requestLock.h"
#include "QuillmarkSession/sessionRelease.h"
#include "QuillmarkUtil/core/log.h"
#include "QuillmarkUtil/ipc/stopSignal.h"

#include <mutex>

void QuillmarkFinal() {
    // The adapters are used by the daemon threads under this lock; holding it
    // for the whole routine also keeps a second run (the other receiver, a
    // session lock) from starting while the first one releases.
    std::lock_guard<std::recursive_mutex> hold(requestLock);
    ReleaseAllAdapters();
    logNormal("[QuillmarkFinal] ", "Release adapters success");
    exitFlag.exchange(1);
    signalStop();
    logNormal("[QuillmarkFinal] ", "Ready to suicide");
}
