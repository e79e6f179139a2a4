// Set-up of an adapter instance: logging, the apartment of the calling thread,
// the component, the allow-list and the function map with its index table.
#include "AdapterProject/adapterInit.h"

#include <objbase.h>
#include <ole2.h>

#include "AdapterProject/adapterState.h"
#include "AdapterProject/adapterTools.h"
#include "AdapterProject/componentFunctions.h"
#include "AdapterProject/systemFunctions.h"
#include "QuillmarkUtil/adapter/adapterMap.h"
#include "QuillmarkUtil/core/log.h"
#include "QuillmarkUtil/core/report.h"
#include "QuillmarkUtil/url/urlAllowList.h"

namespace {

const char adapterName[] = "VelOrvTokenSignAdapter";

// Creates the component in any server context, runs it and keeps only the
// interface the component functions call.
bool createComponent()
{
    releaseComponentInterface();
    IUnknown* unknown = nullptr;
    HRESULT result = CoCreateInstance(CLSID_OrvTokenSign, nullptr, CLSCTX_ALL, IID_IUnknown,
                                      reinterpret_cast<void**>(&unknown));
    if (FAILED(result) || unknown == nullptr) {
        return false;
    }
    result = OleRun(unknown);
    if (SUCCEEDED(result)) {
        result = unknown->QueryInterface(IID_IOrvTokenSign, reinterpret_cast<void**>(&componentInterface));
    }
    unknown->Release();
    if (FAILED(result)) {
        componentInterface = nullptr;
        return false;
    }
    return componentInterface != nullptr;
}

void registerSystemFunctions()
{
    InsertQuillmarkAdapterMap(Quillmark_GetVersion, "Quillmark_GetVersion");
    InsertQuillmarkAdapterMap(Quillmark_Release, "Quillmark_Release");
    InsertQuillmarkAdapterMap(Quillmark_Unlock, "Quillmark_Unlock");
}

}  // namespace

void logAdapterCompileLines()
{
    logNormal("Adatper compile date: ", __DATE__);
    logNormal("Adatper compile time: ", __TIME__);
}

bool InitAdapter()
{
    if (adapterInitialised) {
        return true;
    }
    setLog(adapterName);
    logNormal("Init adapter: ", adapterName);
    logAdapterCompileLines();

    // One apartment reference per instance, however often the set-up is
    // retried, so the release can give it back.
    if (!adapterComHeld) {
        adapterComHeld = SUCCEEDED(CoInitialize(nullptr));
    }
    if (!createComponent()) {
        logError("Component init error!", "");
        setAdapterResult(intToString(61905));
        return false;
    }

    setUnlockURL(ADAPTER_ALLOW_LIST);

    freeAdapterIndexTable();
    if (!allocQuillmarkAdapterMap()) {
        QM_ALLOC_FAIL();
        return true;
    }
    registerComponentFunctions();
    if (!buildAdapterIndexTable()) {
        QM_ALLOC_FAIL();
        return true;
    }
    registerSystemFunctions();
    sortQuillmarkAdapterMap();

    logNormal("Success enable:", "");
    logNormalInt("\tComponent api: ", adapterIndexTable.count);
    logNormalInt("\tSystem api: ", QuillmarkAdapterMap->count - adapterIndexTable.count);
    adapterInitialised = true;
    return true;
}
