// parseJsonMap: a flat JSON object into a new, sorted QuillmarkJsonMap.
// Pairs are taken backwards from the last tokens without looking at token
// types, so literals become their own text. Keys stay as written; values get
// only the seven unescapes below, in this order.
#include <cstring>

#include "QuillmarkUtil/core/log.h"
#include "QuillmarkUtil/core/report.h"
#include "QuillmarkUtil/core/textTools.h"
#include "QuillmarkUtil/json/jsonKeyOrder.h"
#include "QuillmarkUtil/json/jsonMap.h"

namespace {

struct Unescape {
    const char* token;
    const char* replacement;
};

const Unescape valueUnescapes[] = {
    {"\\r", "\r"},     {"\\n", "\n"},     {"\\t", "\t"},  {"\\u000f", "\x0f"},
    {"\\u000e", "\x0e"}, {"\\u001b", "\x1b"}, {"\\\"", "\""},
};

// NULL when a step runs out of memory.
char* unescapeValue(const char* input) {
    char* text = dupString(input);
    for (const Unescape& step : valueUnescapes) {
        if (text == nullptr) return nullptr;
        char* next = replaceAll(text, step.token, step.replacement);
        free(text);
        text = next;
    }
    return text;
}

char* tokenText(const char* text, const JsmnToken& token) {
    if (token.start < 0 || token.end < token.start) return nullptr;
    return substring(text, static_cast<size_t>(token.start), static_cast<size_t>(token.end));
}

}  // namespace

QuillmarkJsonMap* parseJsonMap(const char* inputJsonStr) {
    if (inputJsonStr == nullptr) {
        QM_NULL_PARAM("inputJsonStr");
        return nullptr;
    }
    JsmnParser parser;
    jsmnInit(&parser);
    JsmnToken tokens[JSMN_TOKEN_COUNT];
    const int tokenCount = jsmnParse(&parser, inputJsonStr, strlen(inputJsonStr), tokens);
    if (tokenCount < 2) {
        logError("jsmn parse error", "");
        logError("Error json: ", inputJsonStr);
        return nullptr;
    }
    auto* map = static_cast<QuillmarkJsonMap*>(allocZeroed(sizeof(QuillmarkJsonMap)));
    if (map == nullptr) {
        QM_ALLOC_FAIL();
        return nullptr;
    }
    bool complete = true;
    for (int k = tokenCount - 2; k > 0 && map->count < JSON_MAP_CAPACITY; k -= 2) {
        char* key = tokenText(inputJsonStr, tokens[k]);
        if (key == nullptr) {
            // A map without the rest of its pairs; still sorted for the lookup.
            QM_ALLOC_FAIL();
            complete = false;
            break;
        }
        char* rawValue = tokenText(inputJsonStr, tokens[k + 1]);
        char* value = rawValue ? unescapeValue(rawValue) : nullptr;
        free(rawValue);
        if (value == nullptr) value = dupString("");
        if (value == nullptr) {
            // Not even the empty text: the pair cannot be kept.
            QM_ALLOC_FAIL();
            free(key);
            complete = false;
            break;
        }
        JsonMapEntry& entry = map->entries[map->count];
        entry.key = key;
        entry.value = value;
        map->count++;
    }
    sortJsonMap(map);
    if (complete) {
        map->jsonText = dupString(inputJsonStr);  // reports its own failure
    }
    return map;
}
