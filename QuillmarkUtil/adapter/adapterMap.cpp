// The adapter's function map: registration, ordering, binary search and the
// index table. Names compare with ASCII letters folded to lower case only, so
// the order does not depend on any locale.
#include "QuillmarkUtil/adapter/adapterMap.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "QuillmarkUtil/core/log.h"
#include "QuillmarkUtil/core/report.h"
#include "QuillmarkUtil/core/textTools.h"

QuillmarkAdapterMapTable* QuillmarkAdapterMap = nullptr;
QuillmarkAdapterIndexTable adapterIndexTable = {nullptr, 0};

bool sameAdapterName(const char* inputA, const char* inputB)
{
    return inputA != nullptr && inputB != nullptr && compareFoldedAscii(inputA, inputB) == 0;
}

bool allocQuillmarkAdapterMap()
{
    freeQuillmarkAdapterMap();
    QuillmarkAdapterMap = static_cast<QuillmarkAdapterMapTable*>(calloc(1, sizeof(QuillmarkAdapterMapTable)));
    if (QuillmarkAdapterMap == nullptr) {
        QM_ALLOC_FAIL();
        return false;
    }
    return true;
}

void freeQuillmarkAdapterMap()
{
    if (QuillmarkAdapterMap != nullptr) {
        QuillmarkAdapterMap->count = 0;
        free(QuillmarkAdapterMap);
        QuillmarkAdapterMap = nullptr;
    }
}

bool buildAdapterIndexTable()
{
    freeAdapterIndexTable();
    int32_t count = QuillmarkAdapterMap != nullptr ? QuillmarkAdapterMap->count : 0;
    QuillmarkAdapterMapEntry* entries =
        static_cast<QuillmarkAdapterMapEntry*>(calloc(count > 0 ? count : 1, sizeof(QuillmarkAdapterMapEntry)));
    if (entries == nullptr) {
        return false;
    }
    if (count > 0) {
        memcpy(entries, QuillmarkAdapterMap->entries, count * sizeof(QuillmarkAdapterMapEntry));
    }
    adapterIndexTable.entries = entries;
    adapterIndexTable.count = count;
    return true;
}

void freeAdapterIndexTable()
{
    free(adapterIndexTable.entries);
    adapterIndexTable.entries = nullptr;
    adapterIndexTable.count = 0;
}

void InsertQuillmarkAdapterMap(QuillmarkAdapterHandler inputHandler, const char* inputFunctionName)
{
    if (QuillmarkAdapterMap == nullptr) {
        QM_NULL_PARAM("inputAdapterMap");
        return;
    }
    if (inputFunctionName == nullptr) {
        QM_NULL_PARAM("inputFunctionName");
        return;
    }
    for (int32_t i = 0; i < QuillmarkAdapterMap->count; ++i) {
        if (sameAdapterName(QuillmarkAdapterMap->entries[i].name, inputFunctionName)) {
            logWarning("Function name already exist: ", inputFunctionName);
            return;
        }
    }
    if (strlen(inputFunctionName) >= ADAPTER_NAME_ROOM) {
        logWarning("Function name too long: ", inputFunctionName);
        return;
    }
    if (QuillmarkAdapterMap->count >= ADAPTER_MAP_CAPACITY) {
        logWarning("Function map full: ", inputFunctionName);
        return;
    }
    QuillmarkAdapterMapEntry& entry = QuillmarkAdapterMap->entries[QuillmarkAdapterMap->count];
    strcpy(entry.name, inputFunctionName);
    entry.handler = inputHandler;
    ++QuillmarkAdapterMap->count;
    logNormal("Enable adapter func: ", inputFunctionName);
}

int CompareQuillmarkAdapterMap(const QuillmarkAdapterMapEntry* inputA, const QuillmarkAdapterMapEntry* inputB)
{
    if (inputA == nullptr) {
        QM_NULL_PARAM("inputA");
        return 100;
    }
    if (inputB == nullptr) {
        QM_NULL_PARAM("inputB");
        return 100;
    }
    return compareFoldedAscii(inputA->name, inputB->name);
}

void sortQuillmarkAdapterMap()
{
    if (QuillmarkAdapterMap == nullptr) {
        return;
    }
    std::sort(QuillmarkAdapterMap->entries, QuillmarkAdapterMap->entries + QuillmarkAdapterMap->count,
              [](const QuillmarkAdapterMapEntry& a, const QuillmarkAdapterMapEntry& b) {
                  return CompareQuillmarkAdapterMap(&a, &b) < 0;
              });
}

QuillmarkAdapterHandler BinarySearchQuillmarkAdapterMap(const QuillmarkAdapterMapTable* inputAdapterMap,
                                                        const char* inputFunctionName, int inputLow,
                                                        int inputHigh)
{
    if (inputAdapterMap == nullptr || inputFunctionName == nullptr) {
        logWarning("BinarySearchQuillmarkAdapterMap Compare_Same!", "");
        return nullptr;
    }
    // An empty map or range has no middle entry to read.
    if (inputLow < 0 || inputHigh >= inputAdapterMap->count || inputLow > inputHigh) {
        return nullptr;
    }
    int mid = (inputLow + inputHigh) >> 1;
    const QuillmarkAdapterMapEntry& entry = inputAdapterMap->entries[mid];
    int order = compareFoldedAscii(entry.name, inputFunctionName);
    if (order == 0) {
        return entry.handler;
    }
    if (inputLow >= inputHigh) {
        return nullptr;
    }
    if (order < 0) {
        return mid + 1 < inputAdapterMap->count
                   ? BinarySearchQuillmarkAdapterMap(inputAdapterMap, inputFunctionName, mid + 1, inputHigh)
                   : nullptr;
    }
    return mid - 1 >= 0 ? BinarySearchQuillmarkAdapterMap(inputAdapterMap, inputFunctionName, inputLow, mid - 1)
                        : nullptr;
}
