// Adapter library calls on the adapter thread (see adapterCalls.h).
#include "QuillmarkSession/adapterCalls.h"

#include "QuillmarkSession/adapterThread.h"
#include "QuillmarkSession/sessionTable.h"
#include "QuillmarkUtil/core/textTools.h"
#include "QuillmarkUtil/json/jsonMap.h"

HMODULE loadAdapterLibrary(const wchar_t* inputPath, DWORD* outputLastError) {
    HMODULE module = nullptr;
    DWORD error = ERROR_NOT_READY;
    runOnAdapterThread([&] {
        module = LoadLibraryW(inputPath);
        error = module ? 0 : GetLastError();
    });
    *outputLastError = error;
    return module;
}

bool freeAdapterLibrary(HMODULE inputModule, DWORD* outputLastError) {
    bool freed = false;
    DWORD error = ERROR_NOT_READY;
    runOnAdapterThread([&] {
        SetLastError(0);
        if (FreeLibrary(inputModule) || GetLastError() == 0) {
            freed = true;
            error = 0;
            return;
        }
        // A handle that is a mapped view rather than a loaded module.
        freed = UnmapViewOfFile(inputModule) != FALSE;
        error = freed ? 0 : GetLastError();
    });
    *outputLastError = error;
    return freed;
}

QuillmarkJsonMap* newHandshakeMap(const char* inputFunctionName, const char* inputFunctionIndex,
                                  const char* inputUrl) {
    QuillmarkJsonMap* map = static_cast<QuillmarkJsonMap*>(allocZeroed(sizeof(QuillmarkJsonMap)));
    if (map == nullptr) return nullptr;
    setJsonValue(map, "functionname", inputFunctionName);
    if (inputUrl != nullptr) setJsonValue(map, "url", inputUrl);
    setJsonValue(map, "AdapterJsonKeyCheck", "true");
    setJsonValue(map, "QuillmarkFunctionIndex", inputFunctionIndex);
    return map;
}

namespace {
void appendEscaped(std::string& output, const char* input) {
    for (const char* c = input; *c != '\0'; c++) {
        switch (*c) {
            case '"': output += "\\\""; break;
            case '\r': output += "\\r"; break;
            case '\n': output += "\\n"; break;
            case '\t': output += "\\t"; break;
            default: output += *c;
        }
    }
}
}  // namespace

std::string jsonTextOfMap(const QuillmarkJsonMap* inputMap) {
    std::string text = "{";
    bool first = true;
    for (int i = 0; i < inputMap->count && i < JSON_MAP_CAPACITY; i++) {
        const JsonMapEntry& entry = inputMap->entries[i];
        if (entry.key == nullptr || entry.value == nullptr) continue;
        if (!first) text += ", ";
        first = false;
        text += '"';
        appendEscaped(text, entry.key);
        text += "\": \"";
        appendEscaped(text, entry.value);
        text += '"';
    }
    text += "}";
    return text;
}

char* callSlotAdapter(int inputSlot, QuillmarkJsonMap* inputMap, const char* inputFunctionName, bool* outputCalled) {
    SessionSlot& slot = sessionSlots[inputSlot];
    *outputCalled = slot.callJsonMapMethod != nullptr || slot.callMethod != nullptr;
    if (!*outputCalled) return nullptr;
    std::string madeText;
    const char* jsonText = inputMap->jsonText;
    if (slot.callJsonMapMethod == nullptr && jsonText == nullptr) {
        madeText = jsonTextOfMap(inputMap);
        jsonText = madeText.c_str();
    }
    char* answer = nullptr;
    bool ran = runOnAdapterThread([&] {
        const char* text = slot.callJsonMapMethod ? slot.callJsonMapMethod(inputMap, inputFunctionName)
                                                  : slot.callMethod(jsonText);
        // The adapter's text is valid only until its next call: copy it here.
        if (text != nullptr) answer = dupString(text);  // reports its own failure
    });
    if (!ran) *outputCalled = false;
    return answer;
}
