// Releasing adapters and sessions (see sessionRelease.h).
#include "QuillmarkSession/sessionRelease.h"

#include <cstdlib>
#include <string>

#include "QuillmarkSession/adapterCalls.h"
#include "QuillmarkSession/adapterThread.h"
#include "QuillmarkSession/requestLock.h"
#include "QuillmarkSession/sessionTable.h"
#include "QuillmarkUtil/core/log.h"
#include "QuillmarkUtil/core/process.h"
#include "QuillmarkUtil/core/report.h"
#include "QuillmarkUtil/json/jsonMap.h"

namespace {
void releaseText(const char* inputLabel, char** inputText) {
    logNormal(inputLabel, *inputText);
    free(*inputText);
    *inputText = nullptr;
}

// The adapter's own release, then the unloading; true when it is unloaded.
bool unloadAdapter(SessionSlot& slot) {
    QuillmarkJsonMap* map = newHandshakeMap("Quillmark_Release", "-3", nullptr);
    if (map == nullptr) {
        QM_ALLOC_FAIL();
        return false;
    }
    bool called = false;
    // Only the release matters; its answer is not kept.
    free(callSlotAdapter(static_cast<int>(&slot - sessionSlots), map, "Quillmark_Release", &called));
    freeJsonMap(&map);
    slot.callMethod = nullptr;
    slot.callJsonMapMethod = nullptr;
    slot.createdAt = 0;

    bool released = true;
    if (slot.module == nullptr) {
        logWarning("FreeLibrary: ", "NULL");
    } else {
        DWORD error = 0;
        if (!freeAdapterLibrary(slot.module, &error)) {
            logWarningInt("Free library error code: ", static_cast<int32_t>(error));
            released = false;
        }
        slot.module = nullptr;
    }
    if (released) {
        logNormal("Release adapter state: ", "Success");
    } else {
        logWarning("Release adapter state: ", "Fail");
    }
    return true;
}
}  // namespace

void ReleaseAdapter(int inputIndex) {
    if (inputIndex < 0 || inputIndex >= SESSION_SLOT_COUNT || isSlotFree(inputIndex)) return;
    SessionSlot& slot = sessionSlots[inputIndex];
    slot.browserMode = 0;
    releaseText("Release Session id: ", &slot.sessionId);
    releaseText("Release AdapterName: ", &slot.adapterName);
    releaseText("Release Adapter Version: ", &slot.adapterVersion);
    releaseText("Release Installer Version: ", &slot.installerVersion);
    if (!unloadAdapter(slot)) return;

    // Only the slot's own copy is deleted, never an installed adapter.
    if (slot.adapterPathIsCopy) {
        if (DeleteFileW(slot.adapterPath)) {
            logNormal("Delete adapter state: ", "Success");
        } else {
            logWarning("Delete adapter state: ", "Fail");
        }
    }
    slot.adapterPath[0] = L'\0';
    slot.adapterPathIsCopy = false;
}

void ReleaseSessionIndex(int inputIndex) {
    logNormalInt("Release session index: ", inputIndex);
    ReleaseAdapter(inputIndex);
    if (inputIndex >= 0 && inputIndex < SESSION_SLOT_COUNT) sessionOrder[inputIndex] = -1;
}

void ReleaseAllAdapters() {
    std::lock_guard<std::recursive_mutex> hold(requestLock);
    logNormal("[QuillmarkFinal] ", "Start release all adapters");
    for (int index = FindOldestSession(); index != -1; index = FindOldestSession()) {
        ReleaseSessionIndex(index);
    }
    if (sessionDataFolder[0] == L'\0') return;
    // Stray libraries directly in the data folder; the path is quoted because
    // the data folder may hold blanks.
    std::wstring libraries = std::wstring(L"\"") + sessionDataFolder + L"\\*.dll\"";
    hideWaitCommand((L"del /A:H /Q " + libraries).c_str(), true);
    hideWaitCommand((L"del /Q " + libraries).c_str(), true);
}
