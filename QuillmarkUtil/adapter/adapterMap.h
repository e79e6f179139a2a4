// The signing adapter's function map and index table. Platform-free.
//
// QuillmarkAdapterMap: one heap block of 1024 (name, handler) slots and the
// count of slots in use; names are unique without regard to ASCII letter case
// and, once sortQuillmarkAdapterMap ran, sorted the same way, so a name is
// found by binary search. The index table: a copy of the first entries in
// registration order, so entry i is the component function with index i.
// Both are process-wide, which in the adapter DLL means per loaded instance;
// they are used by one thread at a time.
#pragma once
#include <cstdint>

struct QuillmarkJsonMap;

#define ADAPTER_MAP_CAPACITY 1024
#define ADAPTER_NAME_ROOM 128  // at most 127 characters of name

// A registered function: it reads the request map and leaves its answer in the
// adapter's result text.
typedef void (*QuillmarkAdapterHandler)(QuillmarkJsonMap* inputQuillmarkJson);

struct QuillmarkAdapterMapEntry {
    char name[ADAPTER_NAME_ROOM];
    QuillmarkAdapterHandler handler;
};

struct QuillmarkAdapterMapTable {
    QuillmarkAdapterMapEntry entries[ADAPTER_MAP_CAPACITY];
    int32_t count;
};

struct QuillmarkAdapterIndexTable {
    QuillmarkAdapterMapEntry* entries;  // NULL when there is no table
    int32_t count;
};

extern QuillmarkAdapterMapTable* QuillmarkAdapterMap;
extern QuillmarkAdapterIndexTable adapterIndexTable;

// Replaces any map by a new zeroed one; false (allocation report) when out of memory.
bool allocQuillmarkAdapterMap();
void freeQuillmarkAdapterMap();
// Copies the map's entries so far, in slot order; false when out of memory.
bool buildAdapterIndexTable();
void freeAdapterIndexTable();

// Adds the name in the next free slot and logs "Enable adapter func: "; a name
// already present in any letter case ("Function name already exist: "), a full
// map and a name of more than 127 characters add nothing.
void InsertQuillmarkAdapterMap(QuillmarkAdapterHandler inputHandler, const char* inputFunctionName);
// -1, 0 or 1 by the names with ASCII letters folded, the shorter name first
// when one is the start of the other; 100 for a NULL entry.
int CompareQuillmarkAdapterMap(const QuillmarkAdapterMapEntry* inputA, const QuillmarkAdapterMapEntry* inputB);
void sortQuillmarkAdapterMap();
// The handler registered under the name (case ignored) among slots
// inputLow..inputHigh of the sorted map, or NULL.
QuillmarkAdapterHandler BinarySearchQuillmarkAdapterMap(const QuillmarkAdapterMapTable* inputAdapterMap,
                                                        const char* inputFunctionName, int inputLow,
                                                        int inputHigh);
// Equality of two names without regard to ASCII letter case.
bool sameAdapterName(const char* inputA, const char* inputB);
