// A new session's adapter set-up (see newSession.h). Every failure from the
// loading on releases the slot again, so the page's next request starts over.
#include "QuillmarkSession/newSession.h"

#include <strings.h>

#include <ctime>
#include <string>

#include "QuillmarkSession/adapterCalls.h"
#include "QuillmarkSession/sanitizeName.h"
#include "QuillmarkSession/sessionLayer.h"
#include "QuillmarkSession/sessionRelease.h"
#include "QuillmarkSession/sessionTable.h"
#include "QuillmarkUtil/core/files.h"
#include "QuillmarkUtil/core/log.h"
#include "QuillmarkUtil/core/report.h"
#include "QuillmarkUtil/core/textTools.h"
#include "QuillmarkUtil/core/wideText.h"
#include "QuillmarkUtil/json/jsonMap.h"
#include "QuillmarkUtil/json/jsonValue.h"

namespace {
#define NAME_BUFFER_SIZE 64
#define PATH_BUFFER_SIZE 512

// Folder and file name of the adapter, from the path table; false when the
// request names none of its rows (the response then holds 61009).
bool chooseAdapter(DispatchState& inputState, char* outputLibDir, char* outputComName) {
    HeapText pathId = requestValue(inputState, "PathID");
    HeapText libDir = requestValue(inputState, "LibDir");
    HeapText comName = requestValue(inputState, "ComName");
    copyString(outputLibDir, NAME_BUFFER_SIZE, libDir ? libDir.get() : "");
    copyString(outputComName, NAME_BUFFER_SIZE, comName ? comName.get() : "");
    SanitizeName(outputLibDir, NAME_BUFFER_SIZE);
    SanitizeName(outputComName, NAME_BUFFER_SIZE);
    logNormal("Adapter folder: ", outputLibDir);
    logNormal("Adapter name: ", outputComName);

    const AdapterPathRow* row = nullptr;
    if (pathId && pathId.get()[0] != '\0') {
        logNormal("Path id mode: ", "Active");
        row = findPathIdRow(pathId.get());
    }
    if (row != nullptr) {
        copyString(outputLibDir, NAME_BUFFER_SIZE, row->libDir);
        copyString(outputComName, NAME_BUFFER_SIZE, row->comName);
    } else {
        logNormal("Path id check location mode: ", "Active");
        if (!CheckPathTable(outputLibDir, outputComName)) {
            logNormal("Out of path table connection: ", "Reject");
            answerWithCode(inputState, 61009, __LINE__);
            return false;
        }
    }
    if (outputComName[0] == '\0' || outputLibDir[0] == '\0') {
        logNormal("No path information connection: ", "Reject");
        answerWithCode(inputState, 61009, __LINE__);
        return false;
    }
    return true;
}

// A free slot, or the oldest session's slot released for it; -1 when none.
int takeSlot() {
    int index = findFreeSlot();
    if (index != -1) return index;
    logWarning("Quillmark slot is full, release the oldest one", "");
    index = FindOldestSession();
    if (index == -1) {
        logWarning("Get the oldest SessionIndex fail", "");
        return -1;
    }
    ReleaseSessionIndex(index);
    return index;
}

void logFileState(const char* inputLabel, const wchar_t* inputPath) {
    if (fileExists(inputPath)) {
        logNormal(inputLabel, "Exist");
    } else {
        logError(inputLabel, "Not Exist");
    }
}

// Loads the slot's copy of the installed adapter, or the installed file when
// the copy cannot be made or loaded. False when neither loads (61902).
bool loadAdapter(DispatchState& inputState, int inputSlot, const char* inputLibDir, const char* inputComName) {
    std::wstring libDir = utf8ToWide(inputLibDir);
    std::wstring comName = utf8ToWide(inputComName);
    wchar_t installedPath[PATH_BUFFER_SIZE];
    wchar_t copiedPath[PATH_BUFFER_SIZE];
    copyWideString(installedPath, PATH_BUFFER_SIZE,
                   (std::wstring(sessionProgramFolder) + L"\\" + libDir + L"\\" + comName + L".dll").c_str());
    copyWideString(copiedPath, PATH_BUFFER_SIZE,
                   (std::wstring(sessionDataFolder) + L"\\Tempfile\\Session_" + std::to_wstring(inputSlot) + L"\\" +
                    comName + L".dll")
                       .c_str());
    logNormalWide("Original adapter: ", installedPath);
    logNormalWide("Copy adapter: ", copiedPath);

    DWORD error = 0;
    HMODULE module = nullptr;
    bool loadedCopy = false;
    if (copyFile(installedPath, copiedPath)) {
        logNormal("Copy adapter state: ", "Success");
        module = loadAdapterLibrary(copiedPath, &error);
        if (module != nullptr) {
            logNormal("Copied adapter: ", "Active");
            loadedCopy = true;
        } else {
            logWarning("Copied adapter: ", "Inactive");
            // Left in place, it would keep every later session of this slot
            // on the installed file.
            DeleteFileW(copiedPath);
        }
    } else {
        logWarning("Copy adapter state: ", "Fail");
    }
    if (module == nullptr) {
        module = loadAdapterLibrary(installedPath, &error);
        if (module != nullptr) logNormal("Origin adapter: ", "Active");
    }
    if (module == nullptr) {
        logWarning("Origin adapter: ", "Inactive");
        if (isLogEnabled()) {
            logFileState("Origin adpater: ", installedPath);
            logFileState("Copied adpater: ", copiedPath);
        }
        logErrorInt("Adapter load error reason: ", static_cast<int32_t>(error));
        ReleaseSessionIndex(inputSlot);
        answerWithCode(inputState, 61902, __LINE__);
        return false;
    }

    SessionSlot& slot = sessionSlots[inputSlot];
    copyWideString(slot.adapterPath, SESSION_PATH_SIZE, loadedCopy ? copiedPath : installedPath);
    slot.adapterPathIsCopy = loadedCopy;
    slot.module = module;
    slot.adapterName = dupString(inputComName);
    slot.callMethod = reinterpret_cast<CallMethodFunction>(reinterpret_cast<void*>(GetProcAddress(module, "callMethod")));
    slot.callJsonMapMethod = reinterpret_cast<CallJsonMapMethodFunction>(
        reinterpret_cast<void*>(GetProcAddress(module, "callJsonMapMethod")));
    logNormal("Json string callMethod: ", slot.callMethod ? "Active" : "Inactive");
    logNormal("Json map callMethod: ", slot.callJsonMapMethod ? "Active" : "Inactive");
    if (slot.callMethod == nullptr && slot.callJsonMapMethod == nullptr) {
        logWarning("All callMethod load fail", "");
        ReleaseSessionIndex(inputSlot);
        answerWithCode(inputState, 61906, __LINE__);
        return false;
    }
    if (slot.callJsonMapMethod != nullptr) {
        logNormal("Json map init: ", "Active");
    } else {
        logNormal("Json string init: ", "Active");
    }
    return true;
}

// One handshake call; false when its map cannot be made (the slot is then
// released and the response left as it is).
bool handshake(int inputSlot, const char* inputFunctionName, const char* inputIndex, const char* inputUrl,
               HeapText& outputAnswer) {
    QuillmarkJsonMap* map = newHandshakeMap(inputFunctionName, inputIndex, inputUrl);
    if (map == nullptr) {
        reportAllocationFailure("QuillmarkSession", __LINE__);
        ReleaseSessionIndex(inputSlot);
        return false;
    }
    bool called = false;
    outputAnswer.reset(callSlotAdapter(inputSlot, map, inputFunctionName, &called));
    freeJsonMap(&map);
    return true;
}

bool unlockAdapter(DispatchState& inputState, int inputSlot) {
    HeapText answer(nullptr);
    if (!handshake(inputSlot, "Quillmark_Unlock", "-2", inputState.origin, answer)) return false;
    if (!sameName(answer.get(), "0")) {
        logWarning("Unlock result: ", answer.get());
        ReleaseSessionIndex(inputSlot);
        answerWithText(inputState, answer ? answer.get() : "", __LINE__);
        return false;
    }
    logNormal("Unlock: ", "Success");
    return true;
}

// The adapter's version into outputVersion (512 bytes); false when the
// response is complete.
bool readAdapterVersion(DispatchState& inputState, int inputSlot, char* outputVersion) {
    HeapText answer(nullptr);
    if (!handshake(inputSlot, "Quillmark_GetVersion", "-1", nullptr, answer)) return false;
    copyString(outputVersion, PATH_BUFFER_SIZE, answer ? answer.get() : "");
    if (outputVersion[0] == '\0') {
        logWarning("Init adapter: ", "Fail");
        ReleaseSessionIndex(inputSlot);
        return false;
    }
    sessionSlots[inputSlot].adapterVersion = dupString(outputVersion);
    int32_t number = toLongDecimal(outputVersion, false);
    if (!lastConversionFailed() && number >= 61000 && number <= 61999) {
        // The adapter answered an error code instead of its version.
        logWarningInt("Parse component version error: ", number);
        ReleaseSessionIndex(inputSlot);
        answerWithCode(inputState, number, __LINE__);
        return false;
    }
    logNormal("Extract component version: ", "Success");
    return true;
}

bool versionAccepted(int inputComparison) { return inputComparison == 0 || inputComparison == -1; }

bool checkVersions(DispatchState& inputState, int inputSlot, const char* inputAdapterVersion) {
    HeapText minServer = requestValue(inputState, "minServerVersion");
    HeapText minLibValue = requestValue(inputState, "minLibVersion");
    const char* minServerVersion = minServer ? minServer.get() : "";
    const char* minLibVersion = minLibValue && minLibValue.get()[0] != '\0' ? minLibValue.get() : "0.0.0.0";

    setJsonValue(inputState.response, "ServerVersion", QUILLMARK_SERVER_VERSION);
    setJsonValue(inputState.response, "LibVersion", inputAdapterVersion);
    logWarning("Mini server version: ", minServerVersion);
    logWarning("Real server version: ", QUILLMARK_SERVER_VERSION);
    if (!versionAccepted(compareVersion(minServerVersion, QUILLMARK_SERVER_VERSION))) {
        logWarning("Verify server version: ", "Fail");
        ReleaseSessionIndex(inputSlot);
        answerWithCode(inputState, 61203, __LINE__);
        return false;
    }
    logNormal("Verify server version: ", "Pass");

    int adapterComparison = compareVersion(minLibVersion, inputAdapterVersion);
    logWarning("Mini adapter version: ", minLibVersion);
    logWarning("Real adapter version: ", inputAdapterVersion);
    if (!versionAccepted(adapterComparison)) {
        logWarning("Verify adapter version: ", "Fail");
        ReleaseSessionIndex(inputSlot);
        answerWithCode(inputState, 61204, __LINE__);
        return false;
    }
    logNormal("Verify adapter version: ", "Pass");
    return true;
}

// "<data folder>\<installer name>Version.txt"; an installer named with ".exe"
// names the same file as without it.
void readInstallerVersion(DispatchState& inputState, int inputSlot) {
    HeapText installerName = requestValue(inputState, "InstallerName");
    if (!installerName) return;
    SanitizeName(installerName.get(), strlen(installerName.get()));
    if (installerName.get()[0] == '\0') return;
    logNormal("InstallerName: ", installerName.get());
    std::string name = installerName.get();
    size_t exe = name.find(".exe");
    if (exe != std::string::npos) name.erase(exe, 4);
    std::wstring path = std::wstring(sessionDataFolder) + L"\\" + utf8ToWide(name.c_str()) + L"Version.txt";
    logNormalWide("InstallerVersionFile: ", path.c_str());
    char* version = readTextFile(path.c_str());
    logNormal("InstallerVersion: ", version);
    setJsonValue(inputState.response, "InstallerVersion", version);
    sessionSlots[inputSlot].installerVersion = version;
}
}  // namespace

int openNewSession(DispatchState& inputState, HeapText inputSessionId, const char* inputFunctionName) {
    if (sameName(inputFunctionName, "QuillmarkClose") || sameName(inputFunctionName, "QuillmarkForceRelease") ||
        sameName(inputFunctionName, "QuillmarkRelease")) {
        logNormal("No specific adapter to release", "");
        return -1;
    }
    char libDir[NAME_BUFFER_SIZE];
    char comName[NAME_BUFFER_SIZE];
    if (!chooseAdapter(inputState, libDir, comName)) return -1;

    int index = takeSlot();
    if (index == -1) return -1;
    SessionSlot& slot = sessionSlots[index];
    sessionOrder[index] = static_cast<int64_t>(sessionCounter++);
    logNormalInt("Session index: ", index);
    slot.sessionId = inputSessionId.release();
    slot.createdAt = static_cast<int64_t>(time(nullptr));
    logNormalInt("Init time: ", static_cast<int32_t>(slot.createdAt));

    if (!loadAdapter(inputState, index, libDir, comName)) return -1;
    if (!unlockAdapter(inputState, index)) return -1;
    char version[PATH_BUFFER_SIZE];
    if (!readAdapterVersion(inputState, index, version)) return -1;
    if (!checkVersions(inputState, index, version)) return -1;
    readInstallerVersion(inputState, index);

    if (sameName(inputFunctionName, "QuillmarkEcho") || sameName(inputFunctionName, "Echo")) {
        slot.browserMode = getJsonInt(inputState.request, "QuillmarkMode") == 1 ? 1 : 0;
        setJsonResult(inputState.response, 0);
        return -1;
    }
    return index;
}
