// Parameter display: which values are masked (PIN and password keys, hidden
// keys, the share secret), which are shown, and that an encrypted value's
// decryption never puts the secret into the log.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "QuillmarkUtil/crypto/aesCbc.h"
#include "QuillmarkUtil/json/jsonValue.h"
#include "testsupport/testLog.h"

namespace {

struct MapDeleter {
    void operator()(QuillmarkJsonMap* map) const { freeJsonMap(&map); }
};
using MapPtr = std::unique_ptr<QuillmarkJsonMap, MapDeleter>;

const char* const startLine = "= DISPLAY PARAMETER ===== start =====";
const char* const endLine = "= DISPLAY PARAMETER ===== end =====";

TEST(ParameterDisplay, MasksSecretsAndShowsTheRest) {
    MapPtr map(parseJsonMap(R"({
        "UserPIN":"1234", "UserPIN_QuillmarkFlag":"false", "strOldPin":"abcd", "password":"pw1", "PW":"x",
        "strData":"hello", "QuillmarkMode":"1", "QuillmarkPin":"9999", "Quillmark_share_secret":"0123456789",
        "hidden":"secretvalue", "hidden_QuillmarkHide":"TRUE", "shown":"v", "shown_QuillmarkHide":"true ",
        "empty":"", "spin":"x1", "opw":"y2", "bypass":"z3"})"));
    ASSERT_TRUE(map);
    TestLog log;
    displayJsonMap(map.get());
    const std::vector<std::string> expected = {
        startLine,
        "bypass: **",
        "empty: ",
        "hidden: ***********",
        "hidden_QuillmarkHide: TRUE",
        "opw: **",
        "password: ***",
        "PW: *",
        "Quillmark_share_secret: **********",
        "QuillmarkMode: 1",
        "QuillmarkPin: 9999",
        "shown: v",
        "shown_QuillmarkHide: true ",
        "spin: **",
        "strData: hello",
        "strOldPin: ****",
        "UserPIN: ****",
        "UserPIN_QuillmarkFlag: false",
        endLine,
    };
    EXPECT_EQ(log.messages(), expected);
}

// A hide flag is read as it stands: its own companion flags are not applied,
// so neither "dHJ1ZQ==" with a Base64 flag hides, nor can an encrypt flag on
// the hide key lead the display back into itself.
TEST(ParameterDisplay, HideFlagIsReadRaw) {
    MapPtr map(parseJsonMap(R"({"a":"shown", "a_QuillmarkHide":"dHJ1ZQ==",
        "a_QuillmarkHide_QuillmarkBase64Flag":"true", "b":"also", "b_QuillmarkHide":"0011",
        "b_QuillmarkHide_QuillmarkEncryptFlag":"true", "Quillmark_share_secret":"k"})"));
    ASSERT_TRUE(map);
    TestLog log;
    displayJsonMap(map.get());
    EXPECT_TRUE(log.contains("a: shown"));
    EXPECT_TRUE(log.contains("b: also"));
    EXPECT_EQ(log.messagesContaining("===== start =====").size(), 1u);
}

TEST(ParameterDisplay, EntriesWithoutText) {
    MapPtr map(static_cast<QuillmarkJsonMap*>(calloc(1, sizeof(QuillmarkJsonMap))));
    unsigned char bytes[] = {7};
    map->entries[0] = {const_cast<char*>("bin"), nullptr, bytes, 1};
    map->entries[1] = {const_cast<char*>("nothing"), nullptr, nullptr, 0};
    map->count = 2;
    TestLog log;
    displayJsonMap(map.get());
    displayJsonMap(nullptr);
    const std::vector<std::string> expected = {startLine, "bin: [binary_value]", "nothing: [empty]", endLine,
                                               startLine, endLine};
    EXPECT_EQ(log.messages(), expected);
    map->count = 0;  // the keys are not heap texts
}

TEST(ParameterDisplay, SilentWhileLoggingIsOff) {
    MapPtr map(parseJsonMap(R"({"UserPIN":"1234","a":"b"})"));
    ASSERT_TRUE(map);
    TestLog log;
    disableLog();
    const size_t linesBefore = log.messages().size();
    displayJsonMap(map.get());
    EXPECT_EQ(log.messages().size(), linesBefore);
}

// The decryption logs the whole map first: the secret must not be readable
// there beside the cipher text.
TEST(ParameterDisplay, DecryptionLogHidesTheShareSecret) {
    const std::string secret = "K7#pQ2!vX9$mL4@wR8%tY6^zB3&nC5*d";
    memcpy(aesCbcKey, secret.data(), 32);
    buildFlaggedValueIv(aesCbcIv);
    int32_t length = 0;
    unsigned char* cipher = aesCbcEncrypt("4321", &length);
    ASSERT_NE(cipher, nullptr);
    std::string hex;
    for (int32_t i = 0; i < length; i++) {
        const char* digits = "0123456789abcdef";
        hex += digits[cipher[i] >> 4];
        hex += digits[cipher[i] & 15];
    }
    free(cipher);
    const std::string json = "{\"strData\":\"" + hex + "\",\"strData_QuillmarkEncryptFlag\":\"true\"," +
                             "\"QUILLMARK_SHARE_SECRET\":\"" + secret + "\"}";
    MapPtr map(parseJsonMap(json.c_str()));
    ASSERT_TRUE(map);
    TestLog log;
    char* plain = getJsonValue(map.get(), "strData");
    ASSERT_NE(plain, nullptr);
    EXPECT_STREQ(plain, "4321");
    free(plain);
    EXPECT_TRUE(log.contains("QUILLMARK_SHARE_SECRET: " + std::string(32, '*')));
    EXPECT_TRUE(log.contains("strData: " + hex));
    for (const std::string& message : log.messages()) {
        EXPECT_EQ(message.find(secret.substr(0, 8)), std::string::npos) << message;
        EXPECT_EQ(message.find("4321"), std::string::npos) << message;
    }
}

}  // namespace
