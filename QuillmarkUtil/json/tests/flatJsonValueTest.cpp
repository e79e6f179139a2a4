// getFlatJsonValue: one key read straight out of an IPC message text.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "QuillmarkUtil/json/jsonMap.h"
#include "testsupport/testLog.h"

namespace {

std::string flatValue(const std::string& text, const char* key) {
    char* value = getFlatJsonValue(text.c_str(), key);
    std::string result = value ? value : "<none>";
    free(value);
    return result;
}

TEST(FlatJsonValue, ReadsKeysWithCaseIgnored) {
    const std::string message =
        R"({"From":"Monitor","To":"Service","Instruction":"Stop","Message":"say \"x\" \\n","TimeValue":"17","HashValue":"AB"})";
    struct Case {
        const char* name;
        std::string text;
        const char* key;
        const char* expected;
    };
    std::string tooLong = "{";
    for (int i = 0; i < 32; i++) tooLong += "\"k" + std::to_string(i) + "\":\"v\",";
    tooLong += "\"From\":\"late\"}";
    const Case cases[] = {
        {"lower-case key", message, "from", "Monitor"},
        {"upper-case key", message, "INSTRUCTION", "Stop"},
        {"only backslash-quote unescaped", message, "message", "say \"x\" \\\\n"},
        {"last pair", message, "hashvalue", "AB"},
        {"missing key", message, "Nothing", "<none>"},
        {"empty key", message, "", "<none>"},
        {"values are not keys", R"({"x":"from","from":"y"})", "FROM", "y"},
        {"key without a value token", R"({"a":"b","c"})", "c", "<none>"},
        {"literal value", "{n:15}", "N", "15"},
        {"empty object", "{}", "a", "<none>"},
        {"not JSON", "{\"a\":", "a", "<none>"},
        {"more than 64 tokens", tooLong, "from", "<none>"},
    };
    for (const Case& c : cases) EXPECT_EQ(flatValue(c.text, c.key), c.expected) << c.name;
}

TEST(FlatJsonValue, NullTextIsReported) {
    TestLog log;
    EXPECT_EQ(getFlatJsonValue(nullptr, "From"), nullptr);
    EXPECT_TRUE(log.contains("inputJSONObj"));
}

}  // namespace
