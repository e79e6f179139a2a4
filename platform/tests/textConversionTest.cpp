// UTF-8 <-> UTF-16 conversion: round trips, malformed input, NUL-terminated texts.
#include <gtest/gtest.h>

#include <string>

#include "platform/textConversion.h"

using Orv::OS::Utility::Utf8ToWide;
using Orv::OS::Utility::WideToUtf8;

TEST(TextConversion, ConvertsBothWays) {
    struct Case {
        std::string utf8;
        std::wstring wide;
    };
    const Case cases[] = {
        {"", L""},
        {"VelmoraQuillmark", L"VelmoraQuillmark"},
        {"Gr\xC3\xBC\xC3\x9F" "e", L"Gr\u00FC\u00DFe"},
        {"\xE2\x82\xAC 5", L"\u20AC 5"},
        {"\xF0\x9F\x98\x80", std::wstring{wchar_t(0xD83D), wchar_t(0xDE00)}},  // one code point, two units
        {std::string("a\0b", 3), std::wstring(L"a\0b", 3)},                    // length, not terminator
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8ToWide(c.utf8), c.wide) << c.utf8;
        EXPECT_EQ(WideToUtf8(c.wide), c.utf8) << c.utf8;
    }
}

TEST(TextConversion, MalformedInputGetsTheReplacementCharacter) {
    EXPECT_EQ(Utf8ToWide("a\xFF" "b"), L"a\uFFFDb");
    EXPECT_EQ(WideToUtf8(std::wstring{L'a', wchar_t(0xD800), L'b'}), "a\xEF\xBF\xBD" "b");
}

TEST(TextConversion, TerminatedTextStopsAtTheTerminator) {
    const wchar_t text[] = L"abc\0def";
    EXPECT_EQ(WideToUtf8(text), "abc");
    EXPECT_EQ(WideToUtf8(static_cast<const wchar_t*>(nullptr)), "");
}
