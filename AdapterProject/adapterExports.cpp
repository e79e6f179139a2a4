// The adapter DLL's entry points. Nothing happens at load; the first call of
// an export sets the instance up. No exception leaves an export.
#include "AdapterProject/adapterExports.h"

#include <windows.h>

#include <cstdlib>

#include "AdapterProject/adapterInit.h"
#include "AdapterProject/adapterState.h"
#include "AdapterProject/adapterTools.h"
#include "AdapterProject/moduleRuntime.h"
#include "QuillmarkUtil/adapter/adapterMap.h"
#include "QuillmarkUtil/core/log.h"
#include "QuillmarkUtil/core/report.h"
#include "QuillmarkUtil/json/jsonMap.h"
#include "QuillmarkUtil/json/jsonValue.h"

namespace {

const char adapterName[] = "VelOrvTokenSignAdapter";

// The answer of this call: adapterResult, or a fresh empty text when the call
// left none.
const char* finishAnswer()
{
    if (adapterResult == nullptr) {
        adapterResult = static_cast<char*>(calloc(1, 1));
        if (adapterResult == nullptr) {
            QM_ALLOC_FAIL();
        }
    }
    return adapterResult;
}

void reportEscapedFailure()
{
    logError("Adapter call failed: ", "out of memory");
}

}  // namespace

extern "C" const char* __cdecl callJsonMapMethod(QuillmarkJsonMap* inputJsonMap, const char* inputFunctionName)
{
    logNormal("Into json map adapter: ", adapterName);
    logAdapterCompileLines();
    freeAdapterResult();
    try {
        if (inputJsonMap == nullptr) {
            QM_NULL_PARAM("JsonMap");
        } else if (inputFunctionName == nullptr) {
            QM_NULL_PARAM("FunctionName");
        } else if (InitAdapter()) {
            CallAdapterFunction(inputJsonMap, inputFunctionName);
        }
    } catch (...) {
        reportEscapedFailure();
    }
    return finishAnswer();
}

extern "C" const char* __cdecl callMethod(const char* inputJSONObj)
{
    logNormal("Into adapter: ", adapterName);
    logAdapterCompileLines();
    freeAdapterResult();
    if (inputJSONObj == nullptr) {
        QM_NULL_PARAM("JSONObj");
        return finishAnswer();
    }
    QuillmarkJsonMap* map = parseJsonMap(inputJSONObj);
    if (map == nullptr) {
        QM_ALLOC_FAIL();
        return finishAnswer();
    }
    char* functionName = nullptr;
    try {
        displayJsonMap(map);
        functionName = getJsonValue(map, "FunctionName");
        if (functionName == nullptr) {
            logWarning("Function name is null", "");
            setAdapterResult(intToString(61005));
        } else if (InitAdapter()) {
            CallAdapterFunction(map, functionName);
        }
    } catch (...) {
        reportEscapedFailure();
    }
    free(functionName);
    freeJsonMap(&map);
    return finishAnswer();
}

BOOL WINAPI DllMain(HINSTANCE inputInstance, DWORD inputReason, LPVOID inputReserved)
{
    // Unloaded by FreeLibrary: give the component back and free what the
    // instance allocated. At process exit the component's server may already
    // be gone, so nothing is touched then.
    // The runtime's own holdings go last: the releases above may still use
    // thread-local storage.
    if (inputReason == DLL_PROCESS_DETACH && inputReserved == nullptr) {
        releaseComponentInterface();
        freeQuillmarkAdapterMap();
        freeAdapterIndexTable();
        freeAdapterResult();
        closeLog();
        releaseModuleRuntime();
    } else if (inputReason == DLL_THREAD_DETACH) {
        releaseThreadRuntime();
    }
    return TRUE;
}
