// Base64: RFC 4648 vectors, the escaped request form and where decoding stops.
#include "QuillmarkUtil/core/base64.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {
std::string take(char* text) {
    std::string result = text ? text : "<null>";
    free(text);
    return result;
}
}  // namespace

TEST(Base64, EncodesRfcVectors) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},          {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"\xff\xfe\xfd", "//79"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        EXPECT_EQ(take(base64Encode(c.first)), c.second);
    }
    EXPECT_EQ(base64Encode(nullptr), nullptr);
}

TEST(Base64, EncodeIntoCountsTheTerminator) {
    const unsigned char bytes[] = {0x00, 0x10, 0x83, 0xff};
    char out[16];
    EXPECT_EQ(base64EncodeInto(out, bytes, 4), 9);
    EXPECT_STREQ(out, "ABCD/w==");
    EXPECT_EQ(base64EncodeInto(out, bytes, 0), 1);
    EXPECT_STREQ(out, "");
}

TEST(Base64, DecodesEscapedFormsAndStopsOutsideTheAlphabet) {
    const std::pair<const char*, const char*> cases[] = {
        {"Zm9vYmFy", "foobar"},
        {"Zm9vYg==", "foob"},
        {"Zm9vYg", "foob"},              // padded and unpadded give the same bytes
        {"Zm9vYg%3D%3D", "foob"},        // escaped padding
        {"Zm9vYg=Zm9v", "foob"},         // the first "=" ends the input
        {"Pz8%2F", "???"},               // "%2F" is "/"
        {"Pz8%2f", "??"},                // lower-case escape ends the input at "%"
        {"%2B%2B%2B%2B", "\xfb\xef\xbe"},
        {"Zm9v YmFy", "foo"},            // white space ends it too
        {"Zm9v-_", "foo"},               // URL-safe letters are not in the alphabet
        {"Z", ""},                       // a lone last character gives nothing
        {"Zm9vY", "foo"},
        {"====", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        EXPECT_EQ(take(base64DecodeEscaped(c.first)), c.second);
    }
    EXPECT_EQ(base64DecodeEscaped(nullptr), nullptr);
}

TEST(Base64, RoundTripsEveryByteValue) {
    std::string bytes;
    for (int i = 1; i < 256; ++i) bytes += static_cast<char>(i);
    for (size_t length : {size_t(1), size_t(2), size_t(3), size_t(254), bytes.size()}) {
        std::string part = bytes.substr(0, length);
        EXPECT_EQ(take(base64DecodeEscaped(take(base64Encode(part.c_str())).c_str())), part) << length;
    }
}
