// Text, memory and number tools: the edge cases callers rely on, as tables.
#include "QuillmarkUtil/core/textTools.h"
#include "capturedLog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {
struct FreeDeleter {
    void operator()(void* block) const { free(block); }
};
using HeapText = std::unique_ptr<char, FreeDeleter>;

std::string textOf(const HeapText& text) { return text ? std::string(text.get()) : std::string("<null>"); }

std::vector<std::string> piecesOf(char** array) {
    std::vector<std::string> pieces;
    for (char** piece = array; piece && *piece; ++piece) pieces.push_back(*piece);
    return pieces;
}
}  // namespace

TEST(BoundedCopy, CutsAtRoomMinusOneAndLeavesDestinationForNull) {
    std::string longSource(600, 'x');
    char buffer[512];
    copyString(buffer, sizeof buffer, longSource.c_str());
    EXPECT_EQ(std::string(buffer), std::string(511, 'x'));

    char small[8] = "keep";
    copyString(small, sizeof small, nullptr);
    EXPECT_STREQ(small, "keep");
    copyString(small, sizeof small, "abc");
    EXPECT_STREQ(small, "abc");
    copyString(small, 4, "abcdef");
    EXPECT_STREQ(small, "abc");
}

TEST(BoundedCopy, AppendStopsAtElement511) {
    char buffer[512];
    copyString(buffer, sizeof buffer, std::string(500, 'a').c_str());
    appendString(buffer, std::string(100, 'b').c_str());
    EXPECT_EQ(strlen(buffer), 511u);
    EXPECT_EQ(std::string(buffer).substr(500), std::string(11, 'b'));
    appendString(buffer, "more");
    EXPECT_EQ(strlen(buffer), 511u);
}

TEST(BoundedCopy, CopyAndFreeTakesTheSourceOver) {
    char* source = dupString("secret value");
    char buffer[512];
    copyAndFreeString(buffer, sizeof buffer, source);
    EXPECT_STREQ(buffer, "secret value");
    // The block is gone; the sanitizer build would report a leak or double free.
    copyAndFreeString(buffer, sizeof buffer, nullptr);
    EXPECT_STREQ(buffer, "secret value");
}

TEST(Allocation, ZeroedBlocksAndRefusedSizes) {
    EXPECT_EQ(allocZeroed(0), nullptr);
    EXPECT_EQ(allocZeroed(0x80000000u), nullptr);
    HeapText block(static_cast<char*>(allocZeroed(64)));
    ASSERT_TRUE(block);
    for (int i = 0; i < 64; ++i) ASSERT_EQ(block.get()[i], 0);
    EXPECT_EQ(dupString(nullptr), nullptr);
    EXPECT_EQ(textOf(HeapText(dupString(""))), "");
}

TEST(Numbers, DecimalAndHexConversions) {
    struct Case {
        const char* text;
        bool hex;
        bool checkDigits;
        int32_t value;
        int32_t error;
    };
    const Case cases[] = {
        {"12a", false, true, 0, 61003},
        {"12a", false, false, 12, 0},
        {"-5", false, true, -5, 0},
        {"-", false, true, 0, 61003},
        {"", false, true, 0, 61003},
        {"5-", false, true, 0, 61003},
        {" 42", false, true, 0, 61003},
        {" 42", false, false, 42, 0},
        {"0721", false, true, 721, 0},
        {"2147483647", false, true, 2147483647, 0},
        {"2147483648", false, true, 0, 61003},
        {"-2147483648", false, true, INT32_MIN, 0},
        {"-2147483649", false, true, 0, 61003},
        {"99999999999999999999", false, false, 0, 61003},
        {nullptr, false, true, 0, 61004},
        {"7fffffff", true, false, 2147483647, 0},
        {"80000000", true, false, 0, 61003},
        {"0x1F", true, false, 31, 0},
        {"  ff", true, false, 255, 0},
        {"   ", true, false, 0, 61003},
        {"zz", true, false, 0, 61003},
        {nullptr, true, false, 0, 61004},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text ? c.text : "<null>") + (c.hex ? " hex" : " decimal"));
        conversionError = 12345;
        int32_t value = c.hex ? toLongHex(c.text) : toLongDecimal(c.text, c.checkDigits);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(conversionError, c.error);
        EXPECT_EQ(lastConversionFailed(), c.error != 0);
    }
}

TEST(Editing, ReplaceAll) {
    struct Case {
        const char* text;
        const char* token;
        const char* replacement;
        const char* expected;
    };
    const Case cases[] = {
        {"aaa", "aa", "b", "ba"},
        {"a.b.c", ".", "..", "a..b..c"},  // the replacement holds the token: not searched again
        {"abc", "x", "y", "abc"},
        {"%2B%2B", "%2B", "+", "++"},
        {"abcabc", "abc", "", ""},
        {"abc", "b", nullptr, "ac"},
        {"", "a", "b", ""},
        {nullptr, "a", "b", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "<null>");
        HeapText result(replaceAll(c.text, c.token, c.replacement));
        EXPECT_EQ(textOf(result), c.expected ? c.expected : "<null>");
    }
}

TEST(Editing, SubstringLowerAndStartsWith) {
    EXPECT_EQ(textOf(HeapText(substring("abcdef", 1, 4))), "bcd");
    EXPECT_EQ(textOf(HeapText(substring("abcdef", 2, 2))), "");
    EXPECT_EQ(textOf(HeapText(substring("abcdef", 4, 2))), "<null>");
    EXPECT_EQ(textOf(HeapText(substring(nullptr, 0, 1))), "<null>");
    EXPECT_EQ(textOf(HeapText(substring("abc", 1, 50))), "bc");  // clamped at the end

    EXPECT_EQ(textOf(HeapText(toLowerDup("MiXeD 123 ÄB"))), "mixed 123 Äb");

    struct Case {
        const char* prefix;
        const char* text;
        bool expected;
    };
    const Case cases[] = {
        {"localhost:", "localhost:56446", true},
        {"localhost:", "localhost", false},
        {nullptr, "anything", true},
        {"", "anything", true},
        {"abc", "ab", false},
        {"abc", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.prefix ? c.prefix : "<null>") + " / " + (c.text ? c.text : "<null>"));
        EXPECT_EQ(startsWith(c.prefix, c.text), c.expected);
    }
}

TEST(Editing, CompareFoldedAsciiFoldsOnlyAsciiLetters) {
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    const Case cases[] = {
        {"P11Login", "p11LOGIN", 0},
        {"abc", "abd", -1},
        {"abd", "ABC", 1},
        {"ab", "abc", -1},  // a text before its longer ones
        {"abc", "AB", 1},
        {"_", "a", -1},     // compared after folding: "_" (0x5F) is below "a" ...
        {"_", "A", -1},     // ... and so also below a folded capital
        {"\xC3\x84", "\xC3\xA4", -1},  // no folding beyond ASCII
        {"\xC3", "z", 1},                  // bytes compare unsigned
        {nullptr, "", 0},
        {nullptr, "a", -1},
        {"a", nullptr, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(compareFoldedAscii(c.a, c.b), c.expected)
            << (c.a ? c.a : "<null>") << " vs " << (c.b ? c.b : "<null>");
}

TEST(Editing, NullArgumentsAreReportedByName) {
    CapturedLog log;
    EXPECT_EQ(toLowerDup(nullptr), nullptr);
    EXPECT_FALSE(startsWith("a", nullptr));
    EXPECT_EQ(rightAlign16(nullptr), nullptr);
    EXPECT_EQ(hexToBytes(nullptr), nullptr);
    EXPECT_EQ(log.linesWith("[Warning] Parameter input is null at textTools.cpp ").size(), 2u);
    EXPECT_EQ(log.linesWith("[Warning] Parameter inputMainString is null at textTools.cpp ").size(), 1u);
    EXPECT_EQ(log.linesWith("[Warning] Parameter MainText is null at textTools.cpp ").size(), 1u);
}

TEST(Editing, RightAlign16) {
    const std::pair<const char*, std::string> cases[] = {
        {"abc", std::string(13, ' ') + "abc"},
        {"", std::string(16, ' ')},
        {"0123456789abcdef", "0123456789abcdef"},
        {"0123456789abcdefXY", "23456789abcdefXY"},  // never longer than its field
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        EXPECT_EQ(textOf(HeapText(rightAlign16(c.first))), c.second);
    }
}

TEST(Editing, SplitTextAndSplitString) {
    struct Case {
        const char* text;
        const char* delimiter;
        std::vector<std::string> pieces;
    };
    const Case cases[] = {
        {"a,b,", ",", {"a", "b", ""}},
        {",a", ",", {"", "a"}},
        {"a,,b", ",", {"a", "", "b"}},
        {"a::b::", "::", {"a", "b", ""}},
        {"abc", ",", {"abc"}},
        {"", ",", {}},
        {nullptr, ",", {}},
        {"a,b", "", {}},
        {"a,b", nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text ? c.text : "<null>") + " at " + (c.delimiter ? c.delimiter : "<null>"));
        char** array = splitText(c.text, c.delimiter);
        ASSERT_NE(array, nullptr);
        EXPECT_EQ(piecesOf(array), c.pieces);
        freeTextArray(array);
    }
    // splitString appends to what is there and keeps no empty last piece.
    std::vector<std::string> pieces{"before"};
    splitString("a,b,", ",", pieces);
    EXPECT_EQ(pieces, (std::vector<std::string>{"before", "a", "b"}));
}

TEST(Hex, BytesFromPairs) {
    struct Case {
        const char* text;
        std::vector<unsigned char> bytes;
    };
    const Case cases[] = {
        {"0aFz1", {0x0A, 0xF0}},
        {"", {}},
        {"ffFF00", {0xFF, 0xFF, 0x00}},
        {"g1", {0x01}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::unique_ptr<unsigned char, FreeDeleter> block(hexToBytes(c.text));
        ASSERT_TRUE(block);
        std::vector<unsigned char> bytes(block.get(), block.get() + c.bytes.size());
        EXPECT_EQ(bytes, c.bytes);
        EXPECT_EQ(block.get()[c.bytes.size()], 0) << "zero byte after the data";
    }
}
