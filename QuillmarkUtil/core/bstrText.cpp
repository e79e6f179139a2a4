// BSTR conversions at the COM boundary, in conversionCodePage (Windows).
// A _bstr_t is a reference-counted holder: copies share one BSTR.
#include "QuillmarkUtil/core/bstrText.h"
#include "QuillmarkUtil/core/wideText.h"

#include <cstdlib>
#include <cstring>
#include <new>

BSTR multiByteToBSTR(unsigned int inputCodePage, const char* input, int inputLength) {
    if (!input || inputLength < 0) return nullptr;
    if (inputLength == 0) return SysAllocStringLen(L"", 0);
    int units = MultiByteToWideChar(inputCodePage, 0, input, inputLength, nullptr, 0);
    if (units <= 0) return nullptr;
    // SysAllocStringLen adds the terminating NUL unit itself.
    BSTR result = SysAllocStringLen(nullptr, units);
    if (!result) return nullptr;
    if (MultiByteToWideChar(inputCodePage, 0, input, inputLength, result, units) != units) {
        SysFreeString(result);
        return nullptr;
    }
    result[units] = L'\0';
    return result;
}

_bstr_t utf8ToBstr(const char* input) {
    if (!input) return _bstr_t();
    BSTR converted = multiByteToBSTR(static_cast<unsigned>(conversionCodePage), input,
                                     static_cast<int>(strlen(input)));
    // fCopy false: the holder takes the BSTR over. A holder that cannot be
    // allocated is the COM out-of-memory error, as for every _bstr_t.
    try {
        return _bstr_t(converted, false);
    } catch (const std::bad_alloc&) {
        SysFreeString(converted);
        _com_issue_error(E_OUTOFMEMORY);
    }
    return _bstr_t();
}

char* bstrToUtf8(_bstr_t input) {
    const wchar_t* text = static_cast<const wchar_t*>(input);
    if (!text) return nullptr;
    int units = static_cast<int>(input.length());
    if (units == 0) return nullptr;
    unsigned codePage = static_cast<unsigned>(conversionCodePage);
    int bytes = WideCharToMultiByte(codePage, 0, text, units, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) return nullptr;
    char* result = static_cast<char*>(calloc(bytes + 1, 1));
    if (!result) return nullptr;
    if (WideCharToMultiByte(codePage, 0, text, units, result, bytes, nullptr, nullptr) != bytes) {
        free(result);
        return nullptr;
    }
    return result;
}
