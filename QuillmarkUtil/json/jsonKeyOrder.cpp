// Ordering of map entries by key (A-Z folded), shared by the parser, the
// setters and the lookup so all three agree on one order.
#include "QuillmarkUtil/json/jsonKeyOrder.h"

#include <cstdlib>

#include "QuillmarkUtil/core/report.h"

namespace {
int compareEntriesForSort(const void* inputA, const void* inputB) {
    return compareJsonEntry(static_cast<const JsonMapEntry*>(inputA),
                            static_cast<const JsonMapEntry*>(inputB));
}
}  // namespace

int compareJsonEntry(const JsonMapEntry* inputA, const JsonMapEntry* inputB) {
    if (inputA == nullptr) {
        QM_NULL_PARAM("inputA");
        return 100;
    }
    if (inputB == nullptr) {
        QM_NULL_PARAM("inputB");
        return 100;
    }
    return compareFoldedAscii(inputA->key, inputB->key);
}

void sortJsonMap(QuillmarkJsonMap* inputQuillmarkJson) {
    int32_t count = inputQuillmarkJson->count;
    if (count > JSON_MAP_CAPACITY) count = JSON_MAP_CAPACITY;
    if (count > 1)
        qsort(inputQuillmarkJson->entries, static_cast<size_t>(count), sizeof(JsonMapEntry),
              compareEntriesForSort);
}

bool isTrueText(const char* input) { return input != nullptr && compareFoldedAscii(input, "true") == 0; }
