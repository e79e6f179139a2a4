// AES-256-CBC text encryption: the exact plain-text form (prefix, text, NUL,
// PKCS #7), round trips, foreign cipher texts, and every way decryption fails,
// with the lines it logs.
#include "QuillmarkUtil/crypto/aesCbc.h"
#include "QuillmarkUtil/crypto/cipherCore.h"
#include "QuillmarkUtil/crypto/tests/hexBytes.h"
#include "testsupport/testLog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

struct FreeDeleter {
    void operator()(void* block) const { free(block); }
};
using HeapBytes = std::unique_ptr<unsigned char, FreeDeleter>;

const Bytes testKey = fromHex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
const Bytes testIv = fromHex("f0e0d0c0b0a090807060504030201000");

class AesCbc : public testing::Test {
protected:
    void SetUp() override {
        memcpy(aesCbcKey, testKey.data(), 32);
        memset(aesCbcIv, 0xA5, sizeof aesCbcIv);  // only the first 16 bytes are the IV
        memcpy(aesCbcIv, testIv.data(), 16);
    }

    static Bytes encrypt(const std::string& text) {
        int32_t length = -1;
        HeapBytes cipher(aesCbcEncrypt(text.c_str(), &length));
        if (!cipher) return {};
        return Bytes(cipher.get(), cipher.get() + length);
    }

    // Cipher text of exactly these bytes (no prefix or NUL added), as another
    // producer would make it.
    static Bytes encryptRaw(const std::string& plain) {
        CipherContext context;
        EXPECT_EQ(cipherEncryptInit(&context, CKM_AES_CBC_PAD, testKey.data(), testIv.data()), CKR_OK);
        Bytes output(plain.size() + 16);
        uint32_t produced = static_cast<uint32_t>(output.size());
        EXPECT_EQ(cipherEncryptUpdate(&context, reinterpret_cast<const unsigned char*>(plain.data()),
                                      static_cast<uint32_t>(plain.size()), output.data(), &produced),
                  CKR_OK);
        uint32_t last = static_cast<uint32_t>(output.size()) - produced;
        EXPECT_EQ(cipherEncryptFinal(&context, output.data() + produced, &last), CKR_OK);
        output.resize(produced + last);
        return output;
    }

    static HeapBytes decrypt(const Bytes& cipher, int32_t* length, const Bytes& key = testKey) {
        static const unsigned char noBytes[1] = {0};
        return HeapBytes(aesCbcDecrypt(cipher.empty() ? noBytes : cipher.data(), static_cast<uint32_t>(cipher.size()),
                                       key.data(), testIv.data(), length));
    }
};

TEST_F(AesCbc, PlainTextIsPrefixTextAndNulPadded) {
    // From an independent implementation over "QuillmarkAESCBCabc\0".
    EXPECT_EQ(toHex(encrypt("abc")), "2a6b0340dcb1206c70ee7e00e0094e953b03b0b900f7e4e2528eb974a318fc04");
}

TEST_F(AesCbc, RoundTripRestoresTheTextWithoutPrefix) {
    std::vector<std::string> texts = {"\xC3\xA9t\xC3\xA9 \xE4\xB8\xAD\xFF\x80", std::string(1000, 'q'),
                                      "QuillmarkAESCBC inside"};
    for (size_t length = 0; length <= 40; ++length) texts.push_back(std::string(length, static_cast<char>('a' + length % 26)));

    for (const std::string& text : texts) {
        TestLog log;
        int32_t cipherLength = -1;
        HeapBytes cipher(aesCbcEncrypt(text.c_str(), &cipherLength));
        ASSERT_NE(cipher, nullptr) << text;
        EXPECT_EQ(cipherLength, static_cast<int32_t>(16 * ((text.size() + 16) / 16 + 1))) << text;

        int32_t plainLength = -1;
        HeapBytes plain(aesCbcDecrypt(cipher.get(), static_cast<uint32_t>(cipherLength), aesCbcKey, aesCbcIv, &plainLength));
        ASSERT_NE(plain, nullptr) << text;
        EXPECT_EQ(std::string(reinterpret_cast<char*>(plain.get())), text);
        // The length counts what was deciphered: prefix, text and NUL.
        EXPECT_EQ(plainLength, static_cast<int32_t>(text.size() + 16)) << text;
        EXPECT_TRUE(log.contains("AES: Remove prefix")) << text;
    }
}

TEST_F(AesCbc, EncryptionWithoutOutLengthStillEncrypts) {
    HeapBytes cipher(aesCbcEncrypt("value", nullptr));
    ASSERT_NE(cipher, nullptr);
    int32_t length = -1;
    HeapBytes plain(aesCbcDecrypt(cipher.get(), 32, aesCbcKey, aesCbcIv, &length));
    ASSERT_NE(plain, nullptr);
    EXPECT_STREQ(reinterpret_cast<char*>(plain.get()), "value");
}

TEST_F(AesCbc, ForeignPlainTextsComeBackAsDeciphered) {
    struct Case {
        const char* name;
        std::string plain;
        Bytes result;       // bytes up to and including the first zero byte
        int32_t length;
    };
    const Case cases[] = {
        // No prefix: the buffer as deciphered, padding behind the data, then a zero byte.
        {"one block, no NUL", "hello", Bytes{'h', 'e', 'l', 'l', 'o', 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 0}, 5},
        {"one block with NUL", std::string("hi\0", 3), Bytes{'h', 'i', 0}, 3},
        {"whole block", "0123456789abcdef", Bytes{'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'a', 'b', 'c', 'd',
                                                  'e', 'f', 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16,
                                                  16, 16, 0},
         16},
        // Prefix without a NUL of its own: the text ends with the deciphered data.
        {"prefix, no NUL", "QuillmarkAESCBCabc", Bytes{'a', 'b', 'c', 0}, 18},
        {"prefix only", "QuillmarkAESCBC", Bytes{0}, 15},
    };
    for (const Case& c : cases) {
        int32_t length = -1;
        HeapBytes plain = decrypt(encryptRaw(c.plain), &length);
        ASSERT_NE(plain, nullptr) << c.name;
        Bytes got;
        for (size_t index = 0; got.empty() || got.back() != 0; ++index) got.push_back(plain.get()[index]);
        EXPECT_EQ(got, c.result) << c.name;
        EXPECT_EQ(length, c.length) << c.name;
    }
}

TEST_F(AesCbc, DecryptionFailuresAreLoggedAndGiveNull) {
    Bytes good = encrypt("secret value");
    ASSERT_EQ(good.size(), 32u);
    Bytes damaged = good;
    damaged.back() ^= 0x01;
    const Bytes wrongKey = fromHex("ff0102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");

    struct Case {
        const char* name;
        Bytes cipher;
        Bytes key;
        const char* error;
        bool printsLengths;
    };
    const Case cases[] = {
        {"wrong key", good, wrongKey, "Error code 64 = 0x40 at ", false},
        {"damaged last block", damaged, testKey, "Error code 64 = 0x40 at ", false},
        {"empty", Bytes{}, testKey, "Error code 336 = 0x150 at ", false},
        {"1 byte", Bytes(1, 0x20), testKey, "Error code 336 = 0x150 at ", false},
        {"15 bytes", Bytes(good.begin(), good.begin() + 15), testKey, "Error code 65 = 0x41 at ", true},
        {"17 bytes", Bytes(good.begin(), good.begin() + 17), testKey, "Error code 336 = 0x150 at ", false},
        {"31 bytes", Bytes(good.begin(), good.begin() + 31), testKey, "Error code 65 = 0x41 at ", true},
    };
    for (const Case& c : cases) {
        TestLog log;
        int32_t length = 12345;
        testing::internal::CaptureStdout();
        HeapBytes plain = decrypt(c.cipher, &length, c.key);
        std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_EQ(plain, nullptr) << c.name;
        EXPECT_EQ(length, 12345) << c.name;
        std::vector<std::string> lines = log.messagesContaining(c.error);
        ASSERT_EQ(lines.size(), 1u) << c.name;
        EXPECT_NE(lines[0].find(" line in QuillmarkUtil/AES"), std::string::npos) << lines[0];
        EXPECT_EQ(printed.find("p->Buse: 15\nbufsize: 16\n") != std::string::npos, c.printsLengths) << c.name;
    }
}

TEST_F(AesCbc, NullArgumentsAreLoggedAndGiveNull) {
    const Bytes cipher = encrypt("x");
    struct Case {
        const char* name;
        const unsigned char* text;
        const unsigned char* key;
        const unsigned char* iv;
    };
    const Case cases[] = {
        {"inputText", nullptr, testKey.data(), testIv.data()},
        {"inputKey", cipher.data(), nullptr, testIv.data()},
        {"inputIV", cipher.data(), testKey.data(), nullptr},
    };
    for (const Case& c : cases) {
        TestLog log;
        int32_t length = 7;
        EXPECT_EQ(aesCbcDecrypt(c.text, 32, c.key, c.iv, &length), nullptr) << c.name;
        EXPECT_EQ(length, 7) << c.name;
        EXPECT_TRUE(log.contains(std::string("Parameter ") + c.name + " is null at QuillmarkUtil/AES ")) << c.name;
    }

    TestLog log;
    int32_t length = 7;
    EXPECT_EQ(aesCbcEncrypt(nullptr, &length), nullptr);
    EXPECT_EQ(length, 7);
    EXPECT_TRUE(log.contains("Parameter inputText is null at QuillmarkUtil/AES "));
}

}  // namespace
