// IPC messages received by WM_COPYDATA (see copyDataMessage.h).
#include "QuillmarkUtil/ipc/copyDataMessage.h"
#include "QuillmarkUtil/core/log.h"
#include "QuillmarkUtil/core/report.h"

#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {
// The parser's state is process-wide, and a program may receive on two
// windows of two threads (the monitor: its main window and its channel).
std::mutex parseLock;
}  // namespace

char* copyDataText(const COPYDATASTRUCT* inputData) {
    if (!inputData || !inputData->lpData) return nullptr;
    const char* bytes = static_cast<const char*>(inputData->lpData);
    const void* zero = memchr(bytes, '\0', inputData->cbData);
    size_t length = zero ? static_cast<size_t>(static_cast<const char*>(zero) - bytes) : inputData->cbData;
    char* text = static_cast<char*>(malloc(length + 1));
    if (!text) {
        QM_ALLOC_FAIL();
        return nullptr;
    }
    memcpy(text, bytes, length);
    text[length] = '\0';
    return text;
}

QuillmarkMessage* receiveCopyDataMessage(const COPYDATASTRUCT* inputData) {
    char* text = copyDataText(inputData);
    QuillmarkMessage* message = nullptr;
    if (text) {
        std::lock_guard<std::mutex> guard(parseLock);
        message = parseQuillmarkMessage(text);
    }
    free(text);
    if (!message || !verifyQuillmarkMessage(message)) {
        logWarning("Verify QuillmarkMessage fail", "");
        freeQuillmarkMessage(message);
        return nullptr;
    }
    return message;
}
