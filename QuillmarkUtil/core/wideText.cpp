// UTF-16 copies and the conversions between UTF-8 and UTF-16 (Windows).
// conversionCodePage is process-wide and unlocked; only the tray monitor
// switches it, around its reading of the component texts.
#include "QuillmarkUtil/core/wideText.h"
#include "QuillmarkUtil/core/boundedText.h"
#include "QuillmarkUtil/core/bstrText.h"
#include "QuillmarkUtil/core/report.h"
#include "QuillmarkUtil/core/textTools.h"

#include <windows.h>

#include <cstdlib>
#include <cwchar>

int32_t conversionCodePage = 65001;

namespace {
const size_t appendRoom = 512;

// Narrow form of a wide text in conversionCodePage; NULL for NULL or "".
char* narrowDup(const wchar_t* input) {
    if (!input || !*input) return nullptr;
    _bstr_t holder(input);
    return bstrToUtf8(holder);
}
}  // namespace

void copyWideString(wchar_t* output, size_t inputRoom, const wchar_t* inputSource) {
    boundedTextCopy(output, inputRoom, inputSource);
}

void copyAndFreeWideString(wchar_t* output, size_t inputRoom, wchar_t* inputSource) {
    if (!inputSource) return;
    boundedTextCopy(output, inputRoom, inputSource);
    free(inputSource);
}

void appendWideString(wchar_t* output, const wchar_t* inputSource) {
    boundedTextAppend(output, appendRoom, inputSource);
}

wchar_t* dupWideString(const wchar_t* input) {
    if (!input) {
        QM_NULL_PARAM("input");
        return nullptr;
    }
    size_t count = wcslen(input) + 1;
    wchar_t* copy = static_cast<wchar_t*>(malloc(count * sizeof(wchar_t)));
    if (!copy) {
        QM_ALLOC_FAIL();
        return nullptr;
    }
    wmemcpy(copy, input, count);
    return copy;
}

wchar_t* replaceAllWide(const wchar_t* input, const wchar_t* inputToken, const wchar_t* inputReplacement) {
    char* text = narrowDup(input);
    char* token = narrowDup(inputToken);
    char* replacement = narrowDup(inputReplacement);
    char* replaced = replaceAll(text, token, replacement);
    const bool hadText = text != nullptr;
    free(text);
    free(token);
    free(replacement);
    if (!replaced) {
        // replaceAll has reported its own allocation failure; no text is reported here.
        if (!hadText) QM_ALLOC_FAIL();
        return nullptr;
    }
    _bstr_t holder = utf8ToBstr(replaced);
    free(replaced);
    const wchar_t* converted = static_cast<const wchar_t*>(holder);
    size_t length = holder.length();
    wchar_t* result = static_cast<wchar_t*>(calloc(length + 1, sizeof(wchar_t)));
    if (!result) {
        QM_ALLOC_FAIL();
        return nullptr;
    }
    if (converted) wmemcpy(result, converted, length);
    return result;
}

std::wstring utf8ToWide(const char* input) {
    if (!input || !*input) return std::wstring();
    int count = MultiByteToWideChar(CP_UTF8, 0, input, -1, nullptr, 0);
    if (count <= 1) return std::wstring();
    std::wstring result(count - 1, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, input, -1, &result[0], count);
    return result;
}

std::string wideToCodePage(unsigned inputCodePage, const wchar_t* input) {
    if (!input || !*input) return std::string();
    int count = WideCharToMultiByte(inputCodePage, 0, input, -1, nullptr, 0, nullptr, nullptr);
    if (count <= 1) return std::string();
    std::string result(count - 1, '\0');
    WideCharToMultiByte(inputCodePage, 0, input, -1, &result[0], count, nullptr, nullptr);
    return result;
}

std::string wideToUtf8(const wchar_t* input) { return wideToCodePage(CP_UTF8, input); }

std::string wideToCurrentCodePage(const wchar_t* input) {
    return wideToCodePage(static_cast<unsigned>(conversionCodePage), input);
}
