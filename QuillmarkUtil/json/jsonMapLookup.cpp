// Lookup of one key in a sorted map, case ignored, and the adapter's key-check
// mode. The result is always a copy the caller frees, so the adapter can read
// the service's map without touching the service's heap.
#include <cstdlib>
#include <cstring>

#include "QuillmarkUtil/core/log.h"
#include "QuillmarkUtil/core/report.h"
#include "QuillmarkUtil/core/textTools.h"
#include "QuillmarkUtil/json/jsonKeyOrder.h"
#include "QuillmarkUtil/json/jsonMap.h"

uint8_t jsonKeyCheckMode = 0;
int32_t jsonKeyCheckError = 0;

namespace {

char* copyEntry(const JsonMapEntry& entry) {
    if (entry.value != nullptr) {
        return dupString(entry.value);  // reports its own failure
    }
    if (entry.binary == nullptr) return nullptr;
    if (entry.binaryLen == 0) {
        QM_ALLOC_FAIL();
        return nullptr;
    }
    // One zero byte more than the bytes, so a caller that reads it as text
    // stops inside the block.
    auto* copy = static_cast<char*>(malloc(static_cast<size_t>(entry.binaryLen) + 1));
    if (copy == nullptr) {
        QM_ALLOC_FAIL();
        return nullptr;
    }
    memcpy(copy, entry.binary, entry.binaryLen);
    copy[entry.binaryLen] = '\0';
    return copy;
}

const JsonMapEntry* findEntry(const QuillmarkJsonMap* map, int low, int high, const JsonMapEntry& probe) {
    const int count = map->count < JSON_MAP_CAPACITY ? map->count : JSON_MAP_CAPACITY;
    if (count <= 0) return nullptr;
    if (low < 0) low = 0;
    if (high > count - 1) high = count - 1;
    if (low > high) return nullptr;
    const int mid = (low + high) >> 1;
    const JsonMapEntry& entry = map->entries[mid];
    if (keysEqualFolded(entry.key, probe.key)) return &entry;
    if (low >= high) return nullptr;
    if (compareJsonEntry(&entry, &probe) < 0)
        return mid + 1 < count ? findEntry(map, mid + 1, high, probe) : nullptr;
    return mid - 1 >= 0 ? findEntry(map, low, mid - 1, probe) : nullptr;
}

void noteMissingKey(const char* key) {
    if (jsonKeyCheckMode != 1) return;
    if (strstr(key, "Quillmark") != nullptr || strstr(key, "topui") != nullptr) return;
    logWarning("Json map key not found: ", key);
    jsonKeyCheckError = JSON_KEY_NOT_FOUND;
}

}  // namespace

char* BinarySearchQuillmarkJsonMap(const QuillmarkJsonMap* inputQuillmarkJson, int inputLow,
                                   int inputHigh, const char* inputKey) {
    if (inputQuillmarkJson == nullptr) {
        QM_NULL_PARAM("inputQuillmarkJson");
        return nullptr;
    }
    if (inputKey == nullptr) {
        QM_NULL_PARAM("inputKey");
        return nullptr;
    }
    JsonMapEntry probe = {const_cast<char*>(inputKey), nullptr, nullptr, 0};
    const JsonMapEntry* entry = findEntry(inputQuillmarkJson, inputLow, inputHigh, probe);
    if (entry == nullptr) {
        noteMissingKey(inputKey);
        return nullptr;
    }
    return copyEntry(*entry);
}
