// UTF-16 copies, BSTR conversions in the chosen code page, and the COM support
// conversions that _bstr_t uses.
#include "QuillmarkUtil/core/bstrText.h"
#include "QuillmarkUtil/core/wideText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {
std::wstring take(wchar_t* text) {
    std::wstring result = text ? text : L"<null>";
    free(text);
    return result;
}

std::string take(char* text) {
    std::string result = text ? text : "<null>";
    free(text);
    return result;
}
}  // namespace

TEST(WideCopy, CutsAtRoomMinusOneAndAppendsTo511) {
    std::wstring longSource(600, L'x');
    wchar_t buffer[512];
    copyWideString(buffer, 512, longSource.c_str());
    EXPECT_EQ(std::wstring(buffer), std::wstring(511, L'x'));
    copyWideString(buffer, 512, nullptr);
    EXPECT_EQ(wcslen(buffer), 511u);

    copyWideString(buffer, 512, std::wstring(500, L'a').c_str());
    appendWideString(buffer, std::wstring(100, L'b').c_str());
    EXPECT_EQ(wcslen(buffer), 511u);

    wchar_t small[4];
    copyAndFreeWideString(small, 4, dupWideString(L"abcdef"));
    EXPECT_STREQ(small, L"abc");
    EXPECT_EQ(dupWideString(nullptr), nullptr);
}

TEST(WideText, ReplaceAllWide) {
    EXPECT_EQ(take(replaceAllWide(L"Name \u00e4 old", L"old", L"new")), L"Name \u00e4 new");
    EXPECT_EQ(take(replaceAllWide(L"aaa", L"aa", L"b")), L"ba");
    EXPECT_EQ(take(replaceAllWide(L"", L"a", L"b")), L"<null>");
    EXPECT_EQ(take(replaceAllWide(nullptr, L"a", L"b")), L"<null>");
}

TEST(Bstr, MultiByteToBstr) {
    BSTR empty = multiByteToBSTR(CP_UTF8, "abc", 0);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(SysStringLen(empty), 0u);
    SysFreeString(empty);

    BSTR part = multiByteToBSTR(CP_UTF8, "h\xc3\xa9llo", 3);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(std::wstring(part), L"h\u00e9");
    EXPECT_EQ(part[SysStringLen(part)], L'\0');
    SysFreeString(part);

    EXPECT_EQ(multiByteToBSTR(CP_UTF8, nullptr, 3), nullptr);
}

TEST(Bstr, RoundTripInTheConversionCodePage) {
    EXPECT_EQ(conversionCodePage, 65001);
    const char* text = "Signer \xe4\xb8\xad\xe6\x96\x87 \xc3\xa9";
    _bstr_t held = utf8ToBstr(text);
    EXPECT_EQ(std::wstring(static_cast<const wchar_t*>(held)), L"Signer \u4e2d\u6587 \u00e9");
    EXPECT_EQ(take(bstrToUtf8(held)), text);

    EXPECT_EQ(static_cast<const wchar_t*>(utf8ToBstr(nullptr)), nullptr);
    EXPECT_EQ(take(bstrToUtf8(_bstr_t())), "<null>");
    EXPECT_EQ(take(bstrToUtf8(utf8ToBstr(""))), "<null>");

    // Big5, as the monitor reads component texts: the same characters, other bytes.
    conversionCodePage = 950;
    _bstr_t big5 = utf8ToBstr("\xa4\xa4\xa4\xe5");
    EXPECT_EQ(std::wstring(static_cast<const wchar_t*>(big5)), L"\u4e2d\u6587");
    EXPECT_EQ(take(bstrToUtf8(big5)), "\xa4\xa4\xa4\xe5");
    conversionCodePage = 65001;
}

TEST(Bstr, ComSupportConversionsBehindBstrT) {
    _bstr_t fromNarrow("plain ascii");
    EXPECT_EQ(std::wstring(static_cast<const wchar_t*>(fromNarrow)), L"plain ascii");
    _bstr_t fromWide(L"wide text");
    EXPECT_STREQ(static_cast<const char*>(fromWide), "wide text");
    _bstr_t joined = fromNarrow + _bstr_t(" and more");
    EXPECT_STREQ(static_cast<const char*>(joined), "plain ascii and more");
    EXPECT_EQ(_com_util::ConvertStringToBSTR(nullptr), nullptr);
    EXPECT_EQ(_com_util::ConvertBSTRToString(nullptr), nullptr);
}
