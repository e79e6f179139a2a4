// The request dispatcher (see requestDispatch.h): finds or opens the page's
// session, answers the service's own functions and hands the others to the
// session's adapter.
#include "QuillmarkSession/requestDispatch.h"

#include <windows.h>
#include <shellapi.h>

#include <cstring>
#include <string>

#include "Quillmark/topWindowWatcher.h"
#include "QuillmarkSession/adapterCalls.h"
#include "QuillmarkSession/channelValueStore.h"
#include "QuillmarkSession/dispatchAnswer.h"
#include "QuillmarkSession/newSession.h"
#include "QuillmarkSession/requestLock.h"
#include "QuillmarkSession/sessionIds.h"
#include "QuillmarkSession/sessionLayer.h"
#include "QuillmarkSession/sessionRelease.h"
#include "QuillmarkSession/sessionTable.h"
#include "QuillmarkUtil/core/folders.h"
#include "QuillmarkUtil/core/log.h"
#include "QuillmarkUtil/core/orvLog.h"
#include "QuillmarkUtil/core/report.h"
#include "QuillmarkUtil/json/jsonMap.h"
#include "QuillmarkUtil/json/jsonValue.h"

namespace {
void logAdapterResult(const DispatchState& inputState, const char* inputResult) {
    if (!isLogEnabled()) return;
    const char* result = inputResult ? inputResult : "";
    const char* label = strchr(result, '\n') ? " Component result:\n" : " Component result: ";
    if (getJsonBool(inputState.request, "hide_result")) {
        writeLog(5, "%s%s", label, std::string(strlen(result), '*').c_str());
    } else {
        writeLog(5, "%s%s", label, result);
    }
}

// Hands the request to the session's adapter, raising the windows that appear
// meanwhile when the page asks for it.
void callSessionAdapter(DispatchState& inputState, int inputSlot, const char* inputFunctionName) {
    bool watching = false;
    if (getJsonBool(inputState.request, "topuidetect")) {
        logNormal("Set top component UI: ", "Enable");
        StartTopWindowWatch(inputState.processId, false);
        watching = true;
    } else if (getJsonBool(inputState.request, "topuialldetect")) {
        logNormal("Set top all system UI: ", "Enable");
        StartTopWindowWatch(inputState.processId, true);
        watching = true;
    }
    bool called = false;
    HeapText result(callSlotAdapter(inputSlot, inputState.request, inputFunctionName, &called));
    if (watching) StopTopWindowWatch();
    if (!called) {
        ReleaseSessionIndex(inputSlot);
        answerWithCode(inputState, 61906, __LINE__);
        return;
    }
    logAdapterResult(inputState, result.get());
    setJsonValue(inputState.response, "result", result.get());
}

void storeChannelValue(DispatchState& inputState) {
    HeapText channel = requestValue(inputState, "channel");
    HeapText domainList = requestValue(inputState, "domain_list");
    HeapText value = requestValue(inputState, "value");
    if (!channel || !domainList || !value) {
        answerWithCode(inputState, 61005, __LINE__);
        return;
    }
    int32_t timeout = getJsonInt(inputState.request, "timeout");
    answerWithCode(inputState, SetChannelValue(channel.get(), domainList.get(), timeout, value.get()), __LINE__);
}

void readChannelValue(DispatchState& inputState) {
    HeapText channel = requestValue(inputState, "channel");
    if (!channel) {
        answerWithCode(inputState, 61005, __LINE__);
        return;
    }
    HeapText value(GetChannelValue(channel.get(), inputState.origin));
    if (!value) {
        answerWithCode(inputState, 61001, __LINE__);
        return;
    }
    answerWithText(inputState, value.get(), __LINE__);
}

void answerVersions(DispatchState& inputState, int inputSlot) {
    logNormal("Browser mode: ", "Active");
    setJsonValue(inputState.response, "ServerVersion", QUILLMARK_SERVER_VERSION);
    setJsonValue(inputState.response, "LibVersion", sessionSlots[inputSlot].adapterVersion);
    setJsonValue(inputState.response, "InstallerVersion", sessionSlots[inputSlot].installerVersion);
    setJsonResult(inputState.response, 0);
}

void startUpgrader(DispatchState& inputState) {
    wchar_t* folder = getModuleDirectory();
    std::wstring path = std::wstring(folder ? folder : L"") + L"\\VelmoraQuillmarkUpgrader.exe";
    free(folder);
    logNormalWide("Check Quillmark: ", path.c_str());
    ShellExecuteW(nullptr, nullptr, path.c_str(), L"-checkupdate", nullptr, SW_HIDE);
    logNormalInt("ShellExecute error:", static_cast<int32_t>(GetLastError()));
    Sleep(1000);
    setJsonResult(inputState.response, 0);
}

// A request of a session that has its adapter loaded.
void runSessionFunction(DispatchState& inputState, int inputSlot, const char* inputFunctionName) {
    logNormal("Find the loaded adapter", "");
    if (sameName(inputFunctionName, "QuillmarkForceRelease")) {
        logNormal("Force release: ", "Active");
        ReleaseSessionIndex(inputSlot);
    } else if (sameName(inputFunctionName, "QuillmarkClose") || sameName(inputFunctionName, "QuillmarkRelease")) {
        if (sessionSlots[inputSlot].browserMode) {
            logNormal("[Browser mode] Skip release process", "");
            return;
        }
        ReleaseSessionIndex(inputSlot);
    } else if (sameName(inputFunctionName, "setQuillmarkValue")) {
        storeChannelValue(inputState);
    } else if (sameName(inputFunctionName, "getQuillmarkValue")) {
        readChannelValue(inputState);
    } else if (sameName(inputFunctionName, "QuillmarkEcho") || sameName(inputFunctionName, "Echo")) {
        answerVersions(inputState, inputSlot);
    } else if (sameName(inputFunctionName, "QuillmarkCheckUpdate") || sameName(inputFunctionName, "CheckUpdate")) {
        startUpgrader(inputState);
    } else {
        callSessionAdapter(inputState, inputSlot, inputFunctionName);
    }
}
}  // namespace

QuillmarkJsonMap* DispatchRequest(uint32_t inputProcessId, QuillmarkJsonMap* inputRequest, const char* inputOrigin) {
    std::lock_guard<std::recursive_mutex> hold(requestLock);
    if (inputRequest == nullptr) {
        reportNullParameter("JsonMap", "QuillmarkSession", __LINE__);
        return nullptr;
    }
    if (inputOrigin == nullptr) {
        reportNullParameter("Origin", "QuillmarkSession", __LINE__);
        return nullptr;
    }
    DispatchState state{inputProcessId, inputRequest, inputOrigin, newEmptyJsonMap()};
    if (state.response == nullptr) return nullptr;
    displayJsonMap(inputRequest);

    HeapText sessionId = requestValue(state, "SessionId");
    int slot = -1;
    if (!sessionId || sessionId.get()[0] == '\0') {
        logNormal("Generate new session id", "");
        sessionId.reset(makeUniqueSessionId());
        if (!sessionId) {
            answerWithCode(state, 61001, __LINE__);
            return state.response;
        }
        setJsonValue(state.response, "SessionID", sessionId.get());
    } else {
        slot = findSessionSlot(sessionId.get());
    }
    logNormal("Session id: ", sessionId.get());
    HeapText functionName = requestValue(state, "FunctionName");

    if (slot == -1) {
        slot = openNewSession(state, std::move(sessionId), functionName.get());
        if (slot != -1) callSessionAdapter(state, slot, functionName.get());
    } else {
        runSessionFunction(state, slot, functionName.get());
    }
    return state.response;
}
