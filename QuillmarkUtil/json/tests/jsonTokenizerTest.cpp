// Tokenizer: results and error codes, token offsets, the two token limits.
#include <gtest/gtest.h>

#include <string>

#include "QuillmarkUtil/json/jsonMap.h"

namespace {

int tokenize(const std::string& text, JsmnToken* tokens) {
    JsmnParser parser;
    jsmnInit(&parser);
    return jsmnParse(&parser, text.data(), text.size(), tokens);
}

std::string arrayOf(int elements) {
    std::string text = "[";
    for (int i = 0; i < elements; i++) text += i ? ",1" : "1";
    return text + "]";
}

struct TokenizeCase {
    const char* name;
    std::string text;
    int expected;
};

TEST(JsonTokenizer, ResultsAndErrorCodes) {
    const TokenizeCase cases[] = {
        {"flat object", R"({"a":"b","c":"d"})", 5},
        {"empty object", "{}", 1},
        {"lone string", R"("a")", 1},
        {"unquoted keys and literals", "{a:1, b:null, c:true}", 7},
        {"escapes accepted", R"({"a":"\"\\\/\b\f\n\r\t\u00e9"})", 3},
        {"high bytes inside a string", "{\"a\":\"\xc3\xa9\"}", 3},
        {"nested object is tokenised", R"({"a":{"b":"c"}})", 5},
        {"container left open", R"({"a":"b")", JSMN_ERROR_PART},
        {"string left open", R"({"a":"b})", JSMN_ERROR_PART},
        {"unknown escape", R"({"a":"\x"})", JSMN_ERROR_INVAL},
        {"bad hex digit", R"({"a":"\u12G4"})", JSMN_ERROR_INVAL},
        {"control byte in a primitive", "{a:tr\x01ue}", JSMN_ERROR_INVAL},
        {"high byte in a primitive", "{a:\xc3\xa9}", JSMN_ERROR_INVAL},
        {"mismatched bracket", R"({"a":"b"])", JSMN_ERROR_INVAL},
        {"closing without opening", "}", JSMN_ERROR_INVAL},
        {"257 tokens fit", arrayOf(256), 257},
        {"258 tokens do not", arrayOf(257), JSMN_ERROR_NOMEM},
        {"stops at a NUL inside the length", std::string("{\"a\":1}\0{{", 10), 3},
    };
    for (const TokenizeCase& c : cases) {
        JsmnToken tokens[JSMN_TOKEN_COUNT];
        EXPECT_EQ(tokenize(c.text, tokens), c.expected) << c.name;
    }
}

TEST(JsonTokenizer, TokenOffsetsAndSizes) {
    const std::string text = R"({"key" : "value", n:15})";
    JsmnToken tokens[JSMN_TOKEN_COUNT];
    ASSERT_EQ(tokenize(text, tokens), 5);
    struct Expected {
        int32_t type, start, end, size;
    };
    const Expected expected[] = {
        {JSMN_OBJECT, 0, static_cast<int32_t>(text.size()), 2},
        {JSMN_STRING, 2, 5, 1},
        {JSMN_STRING, 10, 15, 0},
        {JSMN_PRIMITIVE, 18, 19, 1},
        {JSMN_PRIMITIVE, 20, 22, 0},
    };
    for (int i = 0; i < 5; i++) {
        EXPECT_EQ(tokens[i].type, expected[i].type) << i;
        EXPECT_EQ(tokens[i].start, expected[i].start) << i;
        EXPECT_EQ(tokens[i].end, expected[i].end) << i;
        EXPECT_EQ(tokens[i].size, expected[i].size) << i;
    }
}

TEST(JsonTokenizer, LengthBoundsTheText) {
    const std::string text = R"({"a":1})";
    JsmnParser parser;
    jsmnInit(&parser);
    JsmnToken tokens[JSMN_TOKEN_COUNT];
    EXPECT_EQ(jsmnParse(&parser, text.data(), 5, tokens), JSMN_ERROR_PART);
}

TEST(JsonTokenizer, StaticParserHoldsSixtyFourTokens) {
    const std::string fits = arrayOf(63);
    jsmnInit(&jsmnStaticParser);
    EXPECT_EQ(jsmnParseStatic(fits.data(), fits.size()), 64);
    const std::string tooMany = arrayOf(64);
    jsmnInit(&jsmnStaticParser);
    EXPECT_EQ(jsmnParseStatic(tooMany.data(), tooMany.size()), JSMN_ERROR_NOMEM);
}

}  // namespace
