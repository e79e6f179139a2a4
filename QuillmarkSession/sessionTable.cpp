// Session slots, creation order and the adapter path table (see sessionTable.h).
#include "QuillmarkSession/sessionTable.h"

#include <strings.h>

#include "QuillmarkUtil/core/log.h"
#include "QuillmarkUtil/core/report.h"

SessionSlot sessionSlots[SESSION_SLOT_COUNT];
int64_t sessionOrder[SESSION_SLOT_COUNT] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                            -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                            -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
uint64_t sessionCounter = 0;

const AdapterPathRow adapterPathTable[ADAPTER_PATH_ROWS] = {
    {"E3349C2F8216490B8BEE8D891EB51ECE", "Vel", "VelOrvTokenSignAdapter"},
    {"9C89F996B6064D1993B1EDE4C605DA3C", "Vel", "harrowAdapter"},
    {"8EC64AA5D350463F9AC33B44F4116C91", "Vel", "TrellisAdapter"},
};

bool isSlotFree(int inputIndex) {
    const char* id = sessionSlots[inputIndex].sessionId;
    return id == nullptr || id[0] == '\0';
}

int findSessionSlot(const char* inputSessionId) {
    if (inputSessionId == nullptr) return -1;
    for (int i = 0; i < SESSION_SLOT_COUNT; i++) {
        if (!isSlotFree(i) && strcmp(sessionSlots[i].sessionId, inputSessionId) == 0) return i;
    }
    return -1;
}

int findFreeSlot() {
    for (int i = 0; i < SESSION_SLOT_COUNT; i++) {
        if (isSlotFree(i)) return i;
    }
    return -1;
}

int FindOldestSession() {
    int oldest = -1;
    for (int i = 0; i < SESSION_SLOT_COUNT; i++) {
        if (sessionOrder[i] == -1) continue;
        if (oldest == -1 ||
            static_cast<uint64_t>(sessionOrder[i]) < static_cast<uint64_t>(sessionOrder[oldest])) {
            oldest = i;
        }
    }
    return oldest;
}

bool CheckPathTable(const char* LibDir, const char* ComName) {
    if (LibDir == nullptr) {
        reportNullParameter("LibDir", "QuillmarkQueue", __LINE__);
        return false;
    }
    if (ComName == nullptr) {
        reportNullParameter("ComName", "QuillmarkQueue", __LINE__);
        return false;
    }
    for (const AdapterPathRow& row : adapterPathTable) {
        bool same = strcasecmp(LibDir, row.libDir) == 0 && strcasecmp(ComName, row.comName) == 0;
        logWarning("Path table compare: ", same ? "Success" : "Fail");
        logWarning("Lib: ", row.libDir);
        logWarning("Component: ", row.comName);
        if (same) return true;
    }
    return false;
}

const AdapterPathRow* findPathIdRow(const char* inputPathId) {
    if (inputPathId == nullptr) return nullptr;
    for (const AdapterPathRow& row : adapterPathTable) {
        if (strcasecmp(inputPathId, row.pathId) == 0) return &row;
    }
    return nullptr;
}
