// IPC message record, digest, JSON text and parse (see quillmarkMessage.h).
#include "QuillmarkUtil/ipc/quillmarkMessage.h"
#include "QuillmarkUtil/core/report.h"
#include "QuillmarkUtil/core/textTools.h"
#include "QuillmarkUtil/crypto/sha512.h"
#include "QuillmarkUtil/ipc/ipcSalt.h"
#include "QuillmarkUtil/json/jsonMap.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
const char* orEmpty(const char* text) { return text ? text : ""; }

// Time value parts: characters [0,3), [3,7), [7,11), [11,16); "" past the end.
const size_t partStart[4] = {0, 3, 7, 11};
const size_t partEnd[4] = {3, 7, 11, 16};

char* timePart(const char* inputText, int inputIndex) {
    size_t length = strlen(inputText);
    size_t start = partStart[inputIndex] < length ? partStart[inputIndex] : length;
    size_t end = partEnd[inputIndex] < length ? partEnd[inputIndex] : length;
    char* part = static_cast<char*>(calloc(end - start + 1, 1));
    if (part) memcpy(part, inputText + start, end - start);
    return part;
}

char** partSlot(QuillmarkMessage* inputMessage, int inputIndex) {
    char** slots[4] = {&inputMessage->TimeValuePart1, &inputMessage->TimeValuePart2,
                       &inputMessage->TimeValuePart3, &inputMessage->TimeValuePart4};
    return slots[inputIndex];
}

// Fills the four parts from the time value text; false when no memory.
bool splitTimeValue(QuillmarkMessage* inputMessage, const char* inputText) {
    for (int index = 0; index < 4; ++index) {
        *partSlot(inputMessage, index) = timePart(inputText, index);
        if (!*partSlot(inputMessage, index)) return false;
    }
    return true;
}

QuillmarkMessage* newRecord() {
    QuillmarkMessage* message = static_cast<QuillmarkMessage*>(calloc(1, sizeof(QuillmarkMessage)));
    if (!message) QM_ALLOC_FAIL();
    return message;
}
}  // namespace

void freeQuillmarkMessage(QuillmarkMessage* inputMessage) {
    if (!inputMessage) return;
    free(inputMessage->From);
    free(inputMessage->To);
    free(inputMessage->Instruction);
    free(inputMessage->Message);
    free(inputMessage->TimeValuePart1);
    free(inputMessage->TimeValuePart2);
    free(inputMessage->TimeValuePart3);
    free(inputMessage->TimeValuePart4);
    free(inputMessage->HashValue);
    free(inputMessage);
}

char* computeHashValue(const QuillmarkMessage* inputMessage) {
    if (!inputMessage) {
        QM_NULL_PARAM("inputMessage");
        return nullptr;
    }
    const char* texts[9] = {orEmpty(inputMessage->From),           orEmpty(inputMessage->To),
                            orEmpty(inputMessage->TimeValuePart1), orEmpty(inputMessage->TimeValuePart2),
                            orEmpty(inputMessage->TimeValuePart3), orEmpty(inputMessage->TimeValuePart4),
                            ipcSalt,                               orEmpty(inputMessage->Instruction),
                            orEmpty(inputMessage->Message)};
    size_t size = 129;
    for (const char* text : texts) size += strlen(text);
    char* joined = static_cast<char*>(calloc(size, 1));
    if (!joined) {
        QM_ALLOC_FAIL();
        return nullptr;
    }
    snprintf(joined, size, "%s%s%s%s%s%s%s%s%s", texts[0], texts[1], texts[2], texts[3], texts[4],
             texts[5], texts[6], texts[7], texts[8]);
    char* digest = sha512Hex(joined);
    free(joined);
    return digest;
}

QuillmarkMessage* buildQuillmarkMessage(const char* inputFrom, const char* inputTo,
                                        const char* inputInstruction, const char* inputMessage,
                                        const char* inputTimeValueText) {
    const char* names[5] = {"inputFrom", "inputTo", "inputInstruction", "inputMessage", "inputTimeValueText"};
    const char* values[5] = {inputFrom, inputTo, inputInstruction, inputMessage, inputTimeValueText};
    for (int index = 0; index < 5; ++index) {
        if (!values[index]) {
            QM_NULL_PARAM(names[index]);
            return nullptr;
        }
    }
    QuillmarkMessage* message = newRecord();
    if (!message) return nullptr;
    message->From = dupString(inputFrom);
    message->To = dupString(inputTo);
    message->Instruction = dupString(inputInstruction);
    message->Message = dupString(inputMessage);
    bool complete = message->From && message->To && message->Instruction && message->Message &&
                    splitTimeValue(message, inputTimeValueText);
    if (complete) message->HashValue = computeHashValue(message);
    if (!complete || !message->HashValue) {
        freeQuillmarkMessage(message);
        return nullptr;
    }
    return message;
}

QuillmarkMessage* parseQuillmarkMessage(const char* inputJsonText) {
    if (!inputJsonText) {
        QM_NULL_PARAM("inputJsonText");
        return nullptr;
    }
    QuillmarkMessage* message = newRecord();
    if (!message) return nullptr;
    message->From = getFlatJsonValue(inputJsonText, "From");
    message->To = getFlatJsonValue(inputJsonText, "To");
    message->Instruction = getFlatJsonValue(inputJsonText, "Instruction");
    message->Message = getFlatJsonValue(inputJsonText, "Message");
    message->HashValue = getFlatJsonValue(inputJsonText, "HashValue");
    char* timeText = getFlatJsonValue(inputJsonText, "TimeValue");
    if (timeText) {
        // At most 16 digits count; the rest of a longer text is ignored.
        if (strlen(timeText) > 19) timeText[19] = '\0';
        bool split = splitTimeValue(message, timeText);
        free(timeText);
        if (!split) {
            QM_ALLOC_FAIL();
            freeQuillmarkMessage(message);
            return nullptr;
        }
    }
    return message;
}

char* serializeQuillmarkMessage(const QuillmarkMessage* inputMessage) {
    if (!inputMessage || !inputMessage->From || !inputMessage->To || !inputMessage->Message ||
        !inputMessage->HashValue) {
        return nullptr;
    }
    char timeText[512] = {};
    snprintf(timeText, sizeof timeText, "%s%s%s%s", orEmpty(inputMessage->TimeValuePart1),
             orEmpty(inputMessage->TimeValuePart2), orEmpty(inputMessage->TimeValuePart3),
             orEmpty(inputMessage->TimeValuePart4));
    const char* format =
        "{\"From\":\"%s\", \"To\":\"%s\", \"Instruction\":\"%s\", \"Message\":\"%s\", "
        "\"TimeValue\":\"%s\", \"HashValue\":\"%s\"}";
    int length = snprintf(nullptr, 0, format, inputMessage->From, inputMessage->To,
                          orEmpty(inputMessage->Instruction), inputMessage->Message, timeText,
                          inputMessage->HashValue);
    if (length < 0) return nullptr;
    char* json = static_cast<char*>(malloc(static_cast<size_t>(length) + 1));
    if (!json) {
        QM_ALLOC_FAIL();
        return nullptr;
    }
    snprintf(json, static_cast<size_t>(length) + 1, format, inputMessage->From, inputMessage->To,
             orEmpty(inputMessage->Instruction), inputMessage->Message, timeText, inputMessage->HashValue);
    return json;
}
