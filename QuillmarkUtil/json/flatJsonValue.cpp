// getFlatJsonValue: one value read straight out of a small flat JSON text
// (the IPC messages) without building a map. Uses the process-wide tokenizer
// state, so only one thread may call it at a time.
#include <cstdlib>
#include <cstring>

#include "QuillmarkUtil/core/report.h"
#include "QuillmarkUtil/core/textTools.h"
#include "QuillmarkUtil/json/jsonMap.h"

char* getFlatJsonValue(const char* inputJSONObj, const char* inputKey) {
    if (inputJSONObj == nullptr) {
        QM_NULL_PARAM("inputJSONObj");
        return nullptr;
    }
    if (inputKey == nullptr) {
        QM_NULL_PARAM("inputKey");
        return nullptr;
    }
    jsmnInit(&jsmnStaticParser);
    char* lowerKey = toLowerDup(inputKey);
    if (lowerKey == nullptr) {
        QM_ALLOC_FAIL();
        return nullptr;
    }
    const int tokenCount = jsmnParseStatic(inputJSONObj, strlen(inputJSONObj));
    char* result = nullptr;
    for (int i = 1; i + 1 < tokenCount; i += 2) {
        const JsmnToken& keyToken = jsmnStaticTokens[i];
        if (keyToken.end <= keyToken.start) continue;
        char* tokenKey = substring(inputJSONObj, static_cast<size_t>(keyToken.start),
                                   static_cast<size_t>(keyToken.end));
        char* lowerTokenKey = tokenKey ? toLowerDup(tokenKey) : nullptr;
        free(tokenKey);
        const bool match = lowerTokenKey != nullptr && strcmp(lowerTokenKey, lowerKey) == 0;
        free(lowerTokenKey);
        if (!match) continue;
        const JsmnToken& valueToken = jsmnStaticTokens[i + 1];
        char* value = nullptr;
        if (valueToken.start >= 0 && valueToken.end >= valueToken.start)
            value = substring(inputJSONObj, static_cast<size_t>(valueToken.start),
                              static_cast<size_t>(valueToken.end));
        if (value != nullptr) {
            result = replaceAll(value, "\\\"", "\"");
            free(value);
        }
        if (result == nullptr) QM_ALLOC_FAIL();
        break;
    }
    free(lowerKey);
    return result;
}
