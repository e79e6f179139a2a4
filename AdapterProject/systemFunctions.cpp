// The adapter's system functions (see systemFunctions.h).
#include "AdapterProject/systemFunctions.h"

#include <comdef.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "AdapterProject/adapterState.h"
#include "AdapterProject/adapterTools.h"
#include "QuillmarkUtil/adapter/adapterMap.h"
#include "QuillmarkUtil/core/log.h"
#include "QuillmarkUtil/core/report.h"
#include "QuillmarkUtil/core/textTools.h"
#include "QuillmarkUtil/json/jsonValue.h"
#include "QuillmarkUtil/url/urlAllowList.h"

void Quillmark_GetVersion(QuillmarkJsonMap* inputQuillmarkJson)
{
    setAdapterResult(dupString(ADAPTER_VERSION));
}

void Quillmark_Unlock(QuillmarkJsonMap* inputQuillmarkJson)
{
    char* url = getJsonValue(inputQuillmarkJson, "url");
    if (url == nullptr) {
        QM_ALLOC_FAIL();
    } else {
        logNormal("QuillmarkUnlock url: ", url);
        if (!urlUnlocked) {
            unlock(url);
        }
        free(url);
    }
    setAdapterResult(intToString(urlUnlocked ? 0 : 61908));
    logNormal("Check Quillmark url state: ", urlUnlocked ? "Success" : "Fail");
}

void Quillmark_Release(QuillmarkJsonMap* inputQuillmarkJson)
{
    freeQuillmarkAdapterMap();
    freeAdapterIndexTable();
    freeAdapterResult();
    urlCheckList.clear();
    if (adapterInitialised) {
        try {
            if (componentInterface == nullptr) {
                throw _com_error(E_POINTER);
            }
            releaseComponentInterface();
            if (adapterComHeld) {
                CoUninitialize();
                adapterComHeld = false;
            }
            adapterInitialised = false;
        } catch (_com_error&) {
            logWarning("", "Catch component exception");
            setAdapterResult(intToString(61011));
            char buffer[512];
            memset(buffer, 0, sizeof(buffer));
            snprintf(buffer, sizeof(buffer), "Safe in %s at %d lines in %s", "QuillmarkRelease", __LINE__, __FILE__);
            logError("[Safe Line] ", buffer);
        }
    } else {
        // A set-up that stopped at its tables still holds the component and
        // the apartment; let go of both.
        releaseComponentInterface();
        if (adapterComHeld) {
            CoUninitialize();
            adapterComHeld = false;
        }
    }
    logNormal("QuillmarkRelease", "");
}
