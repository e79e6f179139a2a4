// UTF-8 <-> UTF-16 through the system's converters (CP_UTF8, no flags).
#include "platform/textConversion.h"

#include <windows.h>

#include <climits>
#include <cwchar>
#include <stdexcept>

#include <fmt/format.h>

namespace Orv::OS::Utility {

namespace {

[[noreturn]] void raiseConversionFailed(DWORD inputError) {
    throw std::runtime_error(fmt::format("Conversion Failed. Error code = {:#08x}", inputError));
}

// The system calls take int lengths; a longer text cannot be converted whole.
int checkedLength(std::size_t inputLength) {
    if (inputLength > static_cast<std::size_t>(INT_MAX)) raiseConversionFailed(ERROR_ARITHMETIC_OVERFLOW);
    return static_cast<int>(inputLength);
}

}  // namespace

std::wstring Utf8ToWide(std::string_view inputText) {
    if (inputText.empty()) return std::wstring();
    int sourceLength = checkedLength(inputText.size());
    int length = MultiByteToWideChar(CP_UTF8, 0, inputText.data(), sourceLength, nullptr, 0);
    if (length == 0) raiseConversionFailed(GetLastError());
    std::wstring result(static_cast<std::size_t>(length), L'\0');
    if (MultiByteToWideChar(CP_UTF8, 0, inputText.data(), sourceLength, result.data(), length) == 0)
        raiseConversionFailed(GetLastError());
    return result;
}

std::string WideToUtf8(std::wstring_view inputText) {
    if (inputText.empty()) return std::string();
    int sourceLength = checkedLength(inputText.size());
    int length = WideCharToMultiByte(CP_UTF8, 0, inputText.data(), sourceLength, nullptr, 0, nullptr, nullptr);
    if (length == 0) raiseConversionFailed(GetLastError());
    std::string result(static_cast<std::size_t>(length), '\0');
    if (WideCharToMultiByte(CP_UTF8, 0, inputText.data(), sourceLength, result.data(), length, nullptr,
                            nullptr) == 0)
        raiseConversionFailed(GetLastError());
    return result;
}

std::string WideToUtf8(const wchar_t* inputText) {
    if (inputText == nullptr) return std::string();
    return WideToUtf8(std::wstring_view(inputText, std::wcslen(inputText)));
}

}  // namespace Orv::OS::Utility
