// Setters and release of the map. A map holds at most 128 entries: a new key
// for a full map is refused, never written into the trailer.
#include <cstdio>
#include <cstdlib>

#include "QuillmarkUtil/core/log.h"
#include "QuillmarkUtil/core/report.h"
#include "QuillmarkUtil/core/textTools.h"
#include "QuillmarkUtil/json/jsonKeyOrder.h"
#include "QuillmarkUtil/json/jsonMap.h"

namespace {
int usedEntries(const QuillmarkJsonMap* map) {
    if (map->count < 0) return 0;
    return map->count < JSON_MAP_CAPACITY ? map->count : JSON_MAP_CAPACITY;
}

// A copy of a value; NULL stays NULL.
bool copyValue(const char* input, char** output) {
    *output = nullptr;
    if (input == nullptr) return true;
    *output = dupString(input);
    if (*output == nullptr) {
        QM_ALLOC_FAIL();
        return false;
    }
    return true;
}
}  // namespace

int setJsonValue(QuillmarkJsonMap* inputQuillmarkJson, const char* Key, const char* inputValue) {
    if (inputQuillmarkJson == nullptr) {
        QM_NULL_PARAM("inputQuillmarkJson");
        return 0;
    }
    if (Key == nullptr) {
        QM_NULL_PARAM("Key");
        return 0;
    }
    const int used = usedEntries(inputQuillmarkJson);
    for (int i = 0; i < used; i++) {
        JsonMapEntry& entry = inputQuillmarkJson->entries[i];
        if (entry.key != nullptr && keysEqualFolded(entry.key, Key)) {
            char* value;
            if (!copyValue(inputValue, &value)) return 0;  // old value kept
            free(entry.value);
            entry.value = value;
            return 0;
        }
    }
    if (used >= JSON_MAP_CAPACITY) {
        logWarning("Json map full: ", Key);
        return 0;
    }
    char* key = dupString(Key);
    if (key == nullptr) {
        QM_ALLOC_FAIL();
        return 0;
    }
    char* value;
    if (!copyValue(inputValue, &value)) {
        free(key);
        return 0;
    }
    JsonMapEntry& entry = inputQuillmarkJson->entries[used];
    entry.key = key;
    entry.value = value;
    entry.binary = nullptr;
    entry.binaryLen = 0;
    inputQuillmarkJson->count = used + 1;
    sortJsonMap(inputQuillmarkJson);
    return 0;
}

void setJsonResult(QuillmarkJsonMap* inputQuillmarkJson, int32_t inputResult) {
    char text[64];
    snprintf(text, sizeof text, "%d", static_cast<int>(inputResult));
    setJsonValue(inputQuillmarkJson, "result", text);
}

void freeJsonMap(QuillmarkJsonMap** inputHolder) {
    if (inputHolder == nullptr || *inputHolder == nullptr) return;
    QuillmarkJsonMap* map = *inputHolder;
    const int used = usedEntries(map);
    for (int i = 0; i < used; i++) {
        free(map->entries[i].key);
        map->entries[i].key = nullptr;
        free(map->entries[i].value);
        map->entries[i].value = nullptr;
    }
    free(map->jsonText);
    free(map);
    *inputHolder = nullptr;
}
