// The two conversions that _bstr_t needs from the compiler's COM support
// library, which mingw-w64 does not ship. They follow that library: the
// system's ANSI code page, results owned by the caller (SysFreeString for the
// BSTR, delete[] for the text, as _bstr_t does).
#include <comutil.h>
#include <windows.h>

#include <new>

namespace _com_util {

BSTR WINAPI ConvertStringToBSTR(const char* pSrc) {
    if (!pSrc) return nullptr;
    int units = MultiByteToWideChar(CP_ACP, 0, pSrc, -1, nullptr, 0);
    if (units <= 0) return nullptr;
    BSTR result = SysAllocStringLen(nullptr, units - 1);
    if (!result) return nullptr;
    if (MultiByteToWideChar(CP_ACP, 0, pSrc, -1, result, units) != units) {
        SysFreeString(result);
        return nullptr;
    }
    return result;
}

char* WINAPI ConvertBSTRToString(BSTR pSrc) {
    if (!pSrc) return nullptr;
    int units = static_cast<int>(SysStringLen(pSrc));
    int bytes = units == 0 ? 0 : WideCharToMultiByte(CP_ACP, 0, pSrc, units, nullptr, 0, nullptr, nullptr);
    if (units != 0 && bytes <= 0) return nullptr;
    char* result = new (std::nothrow) char[bytes + 1];
    if (!result) return nullptr;
    if (bytes > 0) WideCharToMultiByte(CP_ACP, 0, pSrc, units, result, bytes, nullptr, nullptr);
    result[bytes] = '\0';
    return result;
}

}  // namespace _com_util
