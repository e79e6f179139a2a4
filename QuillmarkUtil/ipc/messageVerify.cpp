// The check of a received IPC message: fresh time value, then exact digest.
// The time value travels as hex text split in four parts; it is read back as
// pieces of 3, 4, 4 and 5 digits of the right-aligned 16-digit text.
#include "QuillmarkUtil/core/log.h"
#include "QuillmarkUtil/core/textTools.h"
#include "QuillmarkUtil/ipc/quillmarkMessage.h"
#include "QuillmarkUtil/ipc/timeValue.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
const char* orEmpty(const char* text) { return text ? text : ""; }

uint64_t messageTimeValue(const QuillmarkMessage* inputMessage) {
    // The parts joined, at most 16 characters.
    char joined[17] = {};
    const char* parts[4] = {inputMessage->TimeValuePart1, inputMessage->TimeValuePart2,
                            inputMessage->TimeValuePart3, inputMessage->TimeValuePart4};
    size_t used = 0;
    for (const char* part : parts) {
        for (const char* cursor = orEmpty(part); *cursor && used < 16; ++cursor) joined[used++] = *cursor;
    }
    char* aligned = rightAlign16(joined);
    if (!aligned) return 0;
    const size_t pieceStart[4] = {0, 3, 7, 11};
    const size_t pieceLength[4] = {3, 4, 4, 5};
    const unsigned pieceShift[4] = {52, 36, 20, 0};
    uint64_t value = 0;
    for (int index = 0; index < 4; ++index) {
        char piece[6] = {};
        memcpy(piece, aligned + pieceStart[index], pieceLength[index]);
        value += static_cast<uint64_t>(static_cast<uint32_t>(toLongHex(piece))) << pieceShift[index];
    }
    free(aligned);
    return value;
}

void logHex(const char* inputMessage, uint64_t inputValue) {
    char text[32] = {};
    snprintf(text, sizeof text, "%llx", static_cast<unsigned long long>(inputValue));
    logWarning(inputMessage, text);
}
}  // namespace

bool verifyQuillmarkMessageAt(const QuillmarkMessage* inputMessage, uint64_t inputNow) {
    if (!inputMessage) return false;
    uint64_t stamped = messageTimeValue(inputMessage);
    // Unsigned difference: a time value from the future wraps to a huge age.
    if (inputNow - stamped > 2) {
        logHex("QuillmarkMessage now time value: ", inputNow);
        logHex("QuillmarkMessage message time value: ", stamped);
        logWarning("QuillmarkMessage verify fail: ", "Replay attack");
        return false;
    }
    char* digest = computeHashValue(inputMessage);
    if (!digest) return false;
    bool matched = inputMessage->HashValue && strcmp(digest, inputMessage->HashValue) == 0;
    free(digest);
    if (matched) {
        logNormal("QuillmarkMessage verify state: ", "Success");
    } else {
        logWarning("QuillmarkMessage verify state: ", "Fail");
    }
    return matched;
}

bool verifyQuillmarkMessage(const QuillmarkMessage* inputMessage) {
    return verifyQuillmarkMessageAt(inputMessage, getTimeValue());
}
