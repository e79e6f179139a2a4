// IPC messages received by WM_COPYDATA (see copyDataMessage.h).
#include "QuillmarkUtil/ipc/copyDataMessage.h"
#include "QuillmarkUtil/core/log.h"
#include "QuillmarkUtil/core/report.h"

#include <cstdlib>
#include <cstring>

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
    QuillmarkMessage* message = text ? parseQuillmarkMessage(text) : nullptr;
    free(text);
    if (!message || !verifyQuillmarkMessage(message)) {
        logWarning("Verify QuillmarkMessage fail", "");
        freeQuillmarkMessage(message);
        return nullptr;
    }
    return message;
}
