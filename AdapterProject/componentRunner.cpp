// The common course of the 54 component functions (see componentRunner.h).
#include "AdapterProject/componentRunner.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "AdapterProject/adapterState.h"
#include "AdapterProject/adapterTools.h"
#include "QuillmarkUtil/core/bstrText.h"
#include "QuillmarkUtil/core/log.h"
#include "QuillmarkUtil/json/jsonMap.h"
#include "QuillmarkUtil/json/jsonValue.h"
#include "QuillmarkUtil/url/urlAllowList.h"

namespace {

const int32_t adapterLockedCode = 61908;
const int32_t componentFailedCode = 61011;

void readParameters(const QuillmarkJsonMap* inputQuillmarkJson, const ComponentFunction& inputFunction,
                    ComponentArguments& outputArguments)
{
    for (int i = 0; i < inputFunction.parameterCount; ++i) {
        const ComponentParameter& parameter = inputFunction.parameters[i];
        switch (parameter.kind) {
        case componentText:
            outputArguments.texts[i] = getJsonBstr(inputQuillmarkJson, parameter.key);
            break;
        case componentNumber:
            outputArguments.numbers[i] = getJsonInt(inputQuillmarkJson, parameter.key);
            break;
        case componentVariant:
            outputArguments.variantText = getJsonValue(inputQuillmarkJson, parameter.key);
            break;
        }
    }
}

void wipeArguments(ComponentArguments& inputArguments)
{
    for (_bstr_t& text : inputArguments.texts) {
        wipeBstr(text);
    }
    wipeAndFree(inputArguments.variantText);
    inputArguments.variantText = nullptr;
}

// Steps from the call to the answer, inside the one handler of COM errors.
char* callComponent(const ComponentFunction& inputFunction, ComponentArguments& inputArguments)
{
    try {
        logNormal("Ready into component func: ", inputFunction.methodName);
        if (componentInterface == nullptr) {
            throw _com_error(E_POINTER);
        }
        ComponentOutcome outcome = {0, _bstr_t()};
        inputFunction.invoke(componentInterface, inputArguments, outcome);
        logNormal("Finish component func: ", inputFunction.methodName);
        switch (inputFunction.result) {
        case componentNumberResult:
            return intToString(outcome.number);
        case componentTextResult:
            return bstrResultToUtf8(outcome.text);
        case componentNoResult:
            return intToString(0);
        }
        return nullptr;
    } catch (_com_error&) {
        logWarning("", "Catch component exception");
        char buffer[512];
        memset(buffer, 0, sizeof(buffer));
        snprintf(buffer, sizeof(buffer), "Safe in %s at %d lines in %s", inputFunction.fullName, __LINE__,
                 __FILE__);
        logError("[Safe Line] ", buffer);
        return intToString(componentFailedCode);
    }
}

}  // namespace

BSTR ansiTextToBstr(const char* inputText)
{
    if (inputText == nullptr) {
        return nullptr;
    }
    BSTR text = multiByteToBSTR(CP_ACP, inputText, static_cast<int>(strlen(inputText)));
    if (text == nullptr) {
        throw _com_error(E_OUTOFMEMORY);
    }
    return text;
}

void runComponentFunction(QuillmarkJsonMap* inputQuillmarkJson, const ComponentFunction& inputFunction)
{
    logNormal("Into adapter function: ", inputFunction.fullName);
    const bool keyChecked = inputFunction.parameterCount > 0 && inputFunction.rules == standardRules;
    ComponentArguments arguments = {};
    try {
        if (keyChecked) {
            jsonKeyCheckMode = 1;
            jsonKeyCheckError = 0;
        }
        readParameters(inputQuillmarkJson, inputFunction, arguments);
        if (keyChecked) {
            jsonKeyCheckMode = 0;
        }
    } catch (...) {
        // Out of memory while reading: nothing was called; still leave no trace.
        if (keyChecked) {
            jsonKeyCheckMode = 0;
        }
        wipeArguments(arguments);
        throw;
    }

    char* answer = nullptr;
    if (inputFunction.rules == standardRules && !urlUnlocked) {
        answer = intToString(adapterLockedCode);
    } else if (keyChecked && jsonKeyCheckError != 0 && getJsonBool(inputQuillmarkJson, "AdapterJsonKeyCheck")) {
        answer = intToString(jsonKeyCheckError);
    } else {
        answer = callComponent(inputFunction, arguments);
    }
    wipeArguments(arguments);
    setAdapterResult(answer);
}
