// UTF-8 path -> C FILE*. Kept free of Windows headers: the portable pieces of
// the log (the settings reader) use it in the native build too.
#include "QuillmarkUtil/core/utf8File.h"

#include <string>

#ifdef _WIN32
namespace {
// UTF-8 to UTF-16; a malformed byte becomes U+FFFD.
std::wstring widen(const char* text) {
    std::wstring result;
    const unsigned char* at = reinterpret_cast<const unsigned char*>(text);
    while (*at) {
        unsigned code = *at;
        int extra = code >= 0xF0 ? 3 : code >= 0xE0 ? 2 : code >= 0xC0 ? 1 : 0;
        if (code >= 0x80 && extra == 0) {
            result += L'\xFFFD';
            ++at;
            continue;
        }
        if (extra) code &= 0x3F >> extra;
        ++at;
        bool broken = false;
        for (int i = 0; i < extra; ++i, ++at) {
            if ((*at & 0xC0) != 0x80) {
                broken = true;
                break;
            }
            code = (code << 6) | (*at & 0x3F);
        }
        if (broken || code > 0x10FFFF) {
            result += L'\xFFFD';
        } else if (code >= 0x10000) {
            code -= 0x10000;
            result += static_cast<wchar_t>(0xD800 + (code >> 10));
            result += static_cast<wchar_t>(0xDC00 + (code & 0x3FF));
        } else {
            result += static_cast<wchar_t>(code);
        }
    }
    return result;
}
}  // namespace

FILE* openUtf8File(const char* inputPath, const char* inputMode) {
    if (!inputPath || !inputMode) return nullptr;
    return _wfopen(widen(inputPath).c_str(), widen(inputMode).c_str());
}
#else
FILE* openUtf8File(const char* inputPath, const char* inputMode) {
    if (!inputPath || !inputMode) return nullptr;
    return fopen(inputPath, inputMode);
}
#endif
