// Value flags and typed getters: each flag, their order, what does not set a
// flag, encrypted values (secret missing, short, long, wrong, odd hex), and the
// text, number and truth readings.
#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "QuillmarkUtil/crypto/aesCbc.h"
#include "QuillmarkUtil/json/jsonValue.h"
#include "testsupport/testLog.h"

namespace {

struct MapDeleter {
    void operator()(QuillmarkJsonMap* map) const { freeJsonMap(&map); }
};
using MapPtr = std::unique_ptr<QuillmarkJsonMap, MapDeleter>;

std::string valueOf(const std::string& json, const char* key) {
    MapPtr map(parseJsonMap(json.c_str()));
    if (!map) return "<no map>";
    char* value = getJsonValue(map.get(), key);
    std::string result = value ? value : "<none>";
    free(value);
    return result;
}

// The hex text a page sends for an encrypted value under this secret.
std::string encryptForPage(const std::string& plain, const std::string& secret) {
    memset(aesCbcKey, 0, sizeof aesCbcKey);
    memcpy(aesCbcKey, secret.data(), secret.size() < 32 ? secret.size() : 32);
    buildFlaggedValueIv(aesCbcIv);
    int32_t length = 0;
    unsigned char* cipher = aesCbcEncrypt(plain.c_str(), &length);
    std::string hex;
    for (int32_t i = 0; cipher != nullptr && i < length; i++) {
        char digits[3];
        snprintf(digits, sizeof digits, "%02x", cipher[i]);
        hex += digits;
    }
    free(cipher);
    return hex;
}

std::string encryptedMap(const std::string& hex, const char* secretPair, const char* extra = "") {
    return std::string("{\"v\":\"") + hex + "\",\"v_QuillmarkEncryptFlag\":\"true\"" + secretPair + extra + "}";
}

TEST(JsonValueFlags, EachFlagDecodes) {
    struct Case {
        const char* name;
        std::string json;
        const char* expected;
    };
    const Case cases[] = {
        {"no flag", R"({"v":"a*b"})", "a*b"},
        {"asterisk flag", R"({"v":"a*b","v_QuillmarkFlag":"TRUE"})", "a\\b"},
        {"slash flag", R"({"v":"x==QuillmarkSlash==y==QuillmarkSlash==z","v_QuillmarkSlashFlag":"true"})",
         "x\\y\\z"},
        {"Base64 flag with escapes", R"({"v":"YWI%2BYWI%2FYQ%3D%3D","v_QuillmarkBase64Flag":"True"})", "ab>ab?a"},
        {"flag key found with case ignored", R"({"v":"a*b","V_QUILLMARKFLAG":"true"})", "a\\b"},
        {"first set flag only", R"({"v":"a*b==QuillmarkSlash==c","v_QuillmarkFlag":"true","v_QuillmarkSlashFlag":"true"})",
         "a\\b==QuillmarkSlash==c"},
        {"true with a blank", R"({"v":"a*b","v_QuillmarkFlag":"true "})", "a*b"},
        {"one", R"({"v":"a*b","v_QuillmarkFlag":"1"})", "a*b"},
        {"false", R"({"v":"a*b","v_QuillmarkFlag":"false"})", "a*b"},
        {"literal true", R"({"v":"a*b","v_QuillmarkFlag":true})", "a\\b"},
        {"a flag's own value is never decoded",
         R"({"v":"a*b","v_QuillmarkFlag":"dHJ1ZQ==","v_QuillmarkFlag_QuillmarkBase64Flag":"true"})", "a*b"},
        {"another key's flag", R"({"v":"a*b","w_QuillmarkFlag":"true"})", "a*b"},
        {"missing key", R"({"w":"1"})", "<none>"},
    };
    for (const Case& c : cases) EXPECT_EQ(valueOf(c.json, "v"), c.expected) << c.name;
}

TEST(JsonValueFlags, EncryptedValues) {
    const std::string secret = "0123456789abcdef0123456789ABCDEF";
    const std::string hex = encryptForPage("PIN 1234", secret);
    ASSERT_FALSE(hex.empty());
    const std::string shortHex = encryptForPage("short key", "s3cr3t");
    const std::string longHex = encryptForPage("long key", secret);
    const std::string secretPair = ",\"Quillmark_share_secret\":\"" + secret + "\"";
    struct Case {
        const char* name;
        std::string json;
        std::string expected;
        bool failureReported;
    };
    const Case cases[] = {
        {"decrypted", encryptedMap(hex, secretPair.c_str()), "PIN 1234", false},
        {"only decrypted when Base64 is set too",
         encryptedMap(hex, secretPair.c_str(), ",\"v_QuillmarkBase64Flag\":\"true\""), "PIN 1234", false},
        {"upper-case hex", encryptedMap([&] {
             std::string upper = hex;
             for (char& c : upper) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
             return upper;
         }(), secretPair.c_str()), "PIN 1234", false},
        {"odd last digit left out", encryptedMap(hex + "7", secretPair.c_str()), "PIN 1234", false},
        {"secret shorter than the key", encryptedMap(shortHex, ",\"Quillmark_share_secret\":\"s3cr3t\""),
         "short key", false},
        {"only the first 32 bytes of the secret",
         encryptedMap(longHex, (",\"quillmark_SHARE_secret\":\"" + secret + "and more\"").c_str()), "long key", false},
        // Made outside with a standard AES-256-CBC and PKCS #7: secret, IV and
        // plain text "QuillmarkAESCBC4321" with its NUL.
        {"made by a page", encryptedMap("ae93b326d50ff78e24588b20c8ed85a4ad92176cb3891ab02cd84912b9959914",
                                        ",\"Quillmark_share_secret\":\"fuzz-share-secret-0123456789abcd\""),
         "4321", false},
        {"no secret", encryptedMap(hex, ""), hex, true},
        {"wrong secret", encryptedMap(hex, ",\"Quillmark_share_secret\":\"0123456789abcdef0123456789ABCDEX\""), hex,
         true},
        {"damaged cipher text", encryptedMap(hex.substr(0, hex.size() - 2), secretPair.c_str()),
         hex.substr(0, hex.size() - 2), true},
        {"empty value", encryptedMap("", secretPair.c_str()), "", true},
        {"not hex", encryptedMap("zz", secretPair.c_str()), "zz", true},
    };
    for (const Case& c : cases) {
        TestLog log;
        EXPECT_EQ(valueOf(c.json, "v"), c.expected) << c.name;
        EXPECT_TRUE(log.contains("find key: Quillmark_share_secret")) << c.name;
        EXPECT_EQ(log.contains("Memory allocate fail at file: "), c.failureReported) << c.name;
    }
}

TEST(JsonValueFlags, DecodeReportsNullArguments) {
    MapPtr map(parseJsonMap(R"({"v":"a*b","v_QuillmarkFlag":"true"})"));
    ASSERT_TRUE(map);
    TestLog log;
    char* copy = decodeFlaggedValue(nullptr, "v", "raw");
    EXPECT_STREQ(copy, "raw");
    free(copy);
    copy = decodeFlaggedValue(map.get(), nullptr, "a*b");
    EXPECT_STREQ(copy, "a*b");
    free(copy);
    EXPECT_EQ(decodeFlaggedValue(map.get(), "v", nullptr), nullptr);
    EXPECT_EQ(log.messagesContaining("Parameter ").size(), 3u);
    EXPECT_TRUE(log.contains("inputQuillmarkJson"));
    EXPECT_TRUE(log.contains("inputKey"));
    EXPECT_TRUE(log.contains("inputValue"));
}

TEST(JsonGetters, NumbersAndTruthValues) {
    struct Case {
        const char* value;  // NULL: key missing
        int32_t number;
        bool truth;
    };
    const Case cases[] = {
        {"true", 1, true},     {"TRUE", 1, true},        {"False", 0, false},   {"12abc", 12, false},
        {"abc", 0, false},     {" -7", -7, false},       {"+8", 8, false},      {"1", 1, false},
        {"yes", 0, false},     {"true ", 0, false},      {"", 0, false},        {nullptr, 0, false},
        {"99999999999", INT32_MAX, false},               {"-99999999999", INT32_MIN, false},
    };
    for (const Case& c : cases) {
        const std::string json = c.value ? std::string("{\"k\":\"") + c.value + "\"}" : R"({"other":"1"})";
        MapPtr map(parseJsonMap(json.c_str()));
        ASSERT_TRUE(map) << json;
        EXPECT_EQ(getJsonInt(map.get(), "K"), c.number) << json;
        EXPECT_EQ(getJsonBool(map.get(), "K"), c.truth) << json;
    }
}

TEST(JsonGetters, ReadDecodedValues) {
    MapPtr map(parseJsonMap(R"({"n":"NDI=","n_QuillmarkBase64Flag":"true","b":"dHJ1ZQ==","b_QuillmarkBase64Flag":"true"})"));
    ASSERT_TRUE(map);
    EXPECT_EQ(getJsonInt(map.get(), "n"), 42);
    EXPECT_TRUE(getJsonBool(map.get(), "b"));
}

TEST(JsonGetters, NullArgumentsReadAsMissing) {
    MapPtr map(parseJsonMap(R"({"k":"1"})"));
    ASSERT_TRUE(map);
    TestLog log;
    EXPECT_EQ(getJsonValue(nullptr, "k"), nullptr);
    EXPECT_EQ(getJsonInt(map.get(), nullptr), 0);
    EXPECT_FALSE(getJsonBool(nullptr, "k"));
    EXPECT_EQ(log.messagesContaining("Parameter ").size(), 3u);
}

}  // namespace
