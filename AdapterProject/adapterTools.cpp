// Parameter reading into BSTRs, answer texts and wiping for the adapter.
#include "AdapterProject/adapterTools.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "QuillmarkUtil/core/report.h"
#include "QuillmarkUtil/json/jsonMap.h"
#include "QuillmarkUtil/json/jsonValue.h"

_bstr_t getJsonBstr(const QuillmarkJsonMap* inputQuillmarkJson, const char* inputKey)
{
    if (inputQuillmarkJson == nullptr) {
        QM_NULL_PARAM("inputQuillmarkJson");
        return _bstr_t();
    }
    if (inputKey == nullptr) {
        QM_NULL_PARAM("inputKey");
        return _bstr_t();
    }
    char* raw = BinarySearchQuillmarkJsonMap(inputQuillmarkJson, 0, inputQuillmarkJson->count - 1, inputKey);
    if (raw == nullptr) {
        return _bstr_t();
    }
    char* decoded = decodeFlaggedValue(inputQuillmarkJson, inputKey, raw);
    wipeAndFree(raw);
    if (decoded == nullptr) {
        return _bstr_t();
    }
    // Secrets pass through here: the UTF-8 copies are wiped like the BSTR.
    try {
        _bstr_t text = utf8ToBstr(decoded);
        wipeAndFree(decoded);
        return text;
    } catch (...) {
        wipeAndFree(decoded);
        throw;
    }
}

char* bstrResultToUtf8(const _bstr_t& inputResult)
{
    if (inputResult.length() == 0) {
        return nullptr;
    }
    return bstrToUtf8(inputResult);
}

char* intToString(int32_t inputNumber)
{
    char* text = static_cast<char*>(malloc(64));
    if (text == nullptr) {
        QM_ALLOC_FAIL();
        return nullptr;
    }
    snprintf(text, 64, "%d", static_cast<int>(inputNumber));
    return text;
}

void wipeBstr(_bstr_t& inputText)
{
    BSTR text = inputText;
    if (text != nullptr) {
        SecureZeroMemory(text, SysStringByteLen(text));
    }
    inputText = _bstr_t();
}

void wipeAndFree(char* inputText)
{
    if (inputText != nullptr) {
        SecureZeroMemory(inputText, strlen(inputText));
        free(inputText);
    }
}
