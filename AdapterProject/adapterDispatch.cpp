// The dispatcher: by index first (one comparison when the page sends the
// right one), otherwise by binary search over the sorted names.
#include <cstdint>

#include "AdapterProject/adapterInit.h"
#include "AdapterProject/adapterState.h"
#include "AdapterProject/adapterTools.h"
#include "AdapterProject/systemFunctions.h"
#include "QuillmarkUtil/adapter/adapterMap.h"
#include "QuillmarkUtil/core/log.h"
#include "QuillmarkUtil/core/report.h"
#include "QuillmarkUtil/json/jsonValue.h"

void CallAdapterFunction(QuillmarkJsonMap* inputJsonMap, const char* inputFunctionName)
{
    if (inputJsonMap == nullptr) {
        QM_NULL_PARAM("JsonMap");
        return;
    }
    if (inputFunctionName == nullptr) {
        QM_NULL_PARAM("FunctionName");
        return;
    }
    int32_t index = getJsonInt(inputJsonMap, "QuillmarkFunctionIndex");
    logNormalInt("FunctionIndex: ", index);
    switch (index) {
    case -3:
        Quillmark_Release(inputJsonMap);
        return;
    case -2:
        Quillmark_Unlock(inputJsonMap);
        return;
    case -1:
        Quillmark_GetVersion(inputJsonMap);
        return;
    default:
        break;
    }

    if (index >= 0 && index < adapterIndexTable.count) {
        const QuillmarkAdapterMapEntry& entry = adapterIndexTable.entries[index];
        if (sameAdapterName(entry.name, inputFunctionName)) {
            entry.handler(inputJsonMap);
            return;
        }
        logWarning("QuillmarkFunctionIndex is not match with adapter", "");
        logWarning("FunctionName from web: ", inputFunctionName);
        logWarning("FunctionName in adapter: ", entry.name);
    } else {
        logWarning("FunctionIndex: ", "Out of range");
    }
    logWarning("FunctionIndex mode: ", "Fail");
    logNormal("Function search name mode: ", inputFunctionName);

    if (QuillmarkAdapterMap == nullptr) {
        QM_NULL_PARAM("inputQuillmarkJson");
    } else {
        QuillmarkAdapterHandler handler = BinarySearchQuillmarkAdapterMap(QuillmarkAdapterMap, inputFunctionName, 0,
                                                                          QuillmarkAdapterMap->count - 1);
        if (handler != nullptr) {
            handler(inputJsonMap);
            return;
        }
    }
    logWarning("Function name does not match: ", inputFunctionName);
    setAdapterResult(intToString(61005));
}
