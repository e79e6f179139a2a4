// New session ids (see sessionIds.h).
#include "QuillmarkSession/sessionIds.h"

#include <cstdlib>

#include "QuillmarkSession/sessionTable.h"
#include "QuillmarkUtil/core/log.h"
#include "QuillmarkUtil/core/randomId.h"

char* (*sessionIdMaker)() = newSessionId;

namespace {
// With 36^8 ids and at most 32 taken, a collision is rare; a source that keeps
// repeating itself is broken, and looping on it would hold every request.
const int maximumTries = 64;
}  // namespace

char* makeUniqueSessionId() {
    for (int attempt = 0; attempt < maximumTries; attempt++) {
        char* id = sessionIdMaker();
        if (id == nullptr) {
            logError("Generate new session id: ", "Fail");
            return nullptr;
        }
        int taken = findSessionSlot(id);
        if (taken == -1) return id;
        logNormalInt("Session id collision index: ", taken);
        free(id);
    }
    logError("Generate new session id: ", "Fail");
    return nullptr;
}
