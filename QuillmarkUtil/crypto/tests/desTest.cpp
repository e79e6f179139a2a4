// DES and triple DES against published known answers: FIPS 81's "Now is the
// time for all " examples, the FIPS 46 worked example key, NIST variable-
// plaintext answers and the SP 800-67 triple-DES example; the two-key and
// padded answers come from an independent implementation.
#include "QuillmarkUtil/crypto/cipherCore.h"
#include "QuillmarkUtil/crypto/des.h"
#include "QuillmarkUtil/crypto/tests/hexBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct BlockCase {
    const char* key;
    const char* plain;
    const char* cipher;
};

const BlockCase desCases[] = {
    {"0123456789abcdef", "4e6f772069732074", "3fa40e8a984d4815"},
    {"133457799bbcdff1", "0123456789abcdef", "85e813540f0ab405"},
    {"0101010101010101", "8000000000000000", "95f8a5e5dd31d900"},
    {"0101010101010101", "4000000000000000", "dd7f121ca5015619"},
};

TEST(Des, SingleBlockKnownAnswersBothWays) {
    for (const BlockCase& c : desCases) {
        uint32_t encryptOrder[32], decryptOrder[32];
        desKeySchedule(encryptOrder, fromHex(c.key).data(), false);
        desKeySchedule(decryptOrder, fromHex(c.key).data(), true);
        unsigned char out[8];
        desBlock(encryptOrder, fromHex(c.plain).data(), out);
        EXPECT_EQ(toHex(out, 8), c.cipher) << c.key << " " << c.plain;
        desBlock(decryptOrder, fromHex(c.cipher).data(), out);
        EXPECT_EQ(toHex(out, 8), c.plain) << c.key << " " << c.cipher;
    }
}

std::vector<unsigned char> bytesOf(const std::string& text) {
    return std::vector<unsigned char>(text.begin(), text.end());
}

// Runs a whole message through a DES context in one update and the final step.
uint32_t runDes(uint32_t mechanism, const std::string& keyHex, const std::string& ivHex, bool decrypt,
                const std::vector<unsigned char>& input, std::vector<unsigned char>& output) {
    CipherContext context;
    std::vector<unsigned char> key = fromHex(keyHex);
    std::vector<unsigned char> iv = ivHex.empty() ? std::vector<unsigned char>(8, 0) : fromHex(ivHex);
    uint32_t result = cipherDesInit(&context, mechanism, key.data(), static_cast<uint32_t>(key.size()), iv.data(), decrypt);
    if (result != CKR_OK) return result;
    output.assign(input.size() + 8, 0);
    uint32_t produced = static_cast<uint32_t>(output.size());
    auto step = decrypt ? cipherDecryptUpdate : cipherEncryptUpdate;
    result = step(&context, input.data(), static_cast<uint32_t>(input.size()), output.data(), &produced);
    if (result != CKR_OK) return result;
    uint32_t last = static_cast<uint32_t>(output.size()) - produced;
    auto final = decrypt ? cipherDecryptFinal : cipherEncryptFinal;
    result = final(&context, output.data() + produced, &last);
    output.resize(produced + last);
    return result;
}

struct MessageCase {
    const char* name;
    uint32_t mechanism;
    const char* key;
    const char* iv;
    std::string plain;
    const char* cipher;
};

const char* const threeKeys = "0123456789abcdef23456789abcdef01456789abcdef0123";

const MessageCase messageCases[] = {
    {"DES ECB", CKM_DES_ECB, "0123456789abcdef", "", "Now is the time for all ",
     "3fa40e8a984d48156a271787ab8883f9893d51ec4b563b53"},
    {"DES CBC", CKM_DES_CBC, "0123456789abcdef", "1234567890abcdef", "Now is the time for all ",
     "e5c7cdde872bf27c43e934008c389c0f683788499a7c05f6"},
    {"three-key ECB", CKM_DES3_ECB, threeKeys, "", "The qufck brown fox jump",
     "a826fd8ce53b855fcce21c8112256fe668d5c05dd9b6b900"},
    {"two-key ECB", CKM_DES3_ECB, "0123456789abcdef23456789abcdef01", "", "The qufck brown fox jump",
     "c44862f70cf2fbdc9077d0909fa91b884cabd61fc58e0cbb"},
    {"three-key CBC with padding", CKM_DES3_CBC_PAD, threeKeys, "0011223344556677", "0123456789abcdef",
     "d7ab1618baac1da181eff2b1f9786c5514a4d3cfc45f3e41"},
    // Three equal keys collapse to single DES.
    {"equal keys", CKM_DES3_ECB, "0123456789abcdef0123456789abcdef0123456789abcdef", "", "Now is t",
     "3fa40e8a984d4815"},
};

TEST(Des, MessagesThroughTheCipherCoreBothWays) {
    for (const MessageCase& c : messageCases) {
        std::vector<unsigned char> cipher, plain;
        ASSERT_EQ(runDes(c.mechanism, c.key, c.iv, false, bytesOf(c.plain), cipher), CKR_OK) << c.name;
        EXPECT_EQ(toHex(cipher), c.cipher) << c.name;
        ASSERT_EQ(runDes(c.mechanism, c.key, c.iv, true, fromHex(c.cipher), plain), CKR_OK) << c.name;
        EXPECT_EQ(std::string(plain.begin(), plain.end()), c.plain) << c.name;
    }
}

TEST(Des, KeyLengthsOtherThanOneTwoOrThreeKeysAreRefused) {
    CipherContext context;
    const std::vector<unsigned char> key(32, 0x11), iv(8, 0);
    for (uint32_t length : {0u, 7u, 9u, 23u, 32u})
        EXPECT_EQ(cipherDesInit(&context, CKM_DES3_ECB, key.data(), length, iv.data(), false), CKR_KEY_SIZE_RANGE)
            << length;
    EXPECT_EQ(cipherDesInit(&context, CKM_AES_CBC, key.data(), 8, iv.data(), false), CKR_MECHANISM_INVALID);
}

}  // namespace
