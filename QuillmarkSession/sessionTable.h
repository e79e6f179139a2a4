// The 32 session slots, their creation order and the adapter path table.
//
// A slot is free when its sessionId is NULL or empty. Its texts are heap texts
// owned by the slot. The table is process-wide and unguarded: it is touched only
// under requestLock (request processing and the stop routine). The module and
// the two exports are only ever used on the adapter thread (adapterThread.h).
#pragma once
#include <windows.h>

#include <cstdint>

#include "QuillmarkSession/adapterExports.h"
#include "QuillmarkSession/sessionFolders.h"

#define SESSION_SLOT_COUNT 32
#define ADAPTER_PATH_ROWS 3

struct SessionSlot {
    char* sessionId;
    char* adapterName;
    char* adapterVersion;
    char* installerVersion;
    wchar_t adapterPath[SESSION_PATH_SIZE];
    bool adapterPathIsCopy;  // adapterPath is the slot's own copy under "Tempfile"
    HMODULE module;
    CallMethodFunction callMethod;
    CallJsonMapMethodFunction callJsonMapMethod;
    int32_t browserMode;
    int64_t createdAt;
};

extern SessionSlot sessionSlots[SESSION_SLOT_COUNT];
// Creation number of each slot's session, -1 for none.
extern int64_t sessionOrder[SESSION_SLOT_COUNT];
// The next creation number; only grows.
extern uint64_t sessionCounter;

struct AdapterPathRow {
    const char* pathId;
    const char* libDir;
    const char* comName;
};
extern const AdapterPathRow adapterPathTable[ADAPTER_PATH_ROWS];

bool isSlotFree(int inputIndex);
// The first slot that holds exactly this id (case counts), or -1.
int findSessionSlot(const char* inputSessionId);
// The first free slot, or -1.
int findFreeSlot();
// The taken slot with the smallest creation number (lower index on a tie), or -1.
int FindOldestSession();
// Whether the pair is a row of the path table (case ignored).
bool CheckPathTable(const char* LibDir, const char* ComName);
// The row whose identifier equals inputPathId (case ignored), or NULL.
const AdapterPathRow* findPathIdRow(const char* inputPathId);
