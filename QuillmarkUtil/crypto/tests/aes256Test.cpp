// AES-256 block layer against published known answers: FIPS 197 (C.3) and the
// ECB-AES256 blocks of NIST SP 800-38A (F.1.5), forward and back through the
// converted (equivalent inverse cipher) schedule.
#include "QuillmarkUtil/crypto/aes256.h"
#include "QuillmarkUtil/crypto/tests/hexBytes.h"

#include <gtest/gtest.h>

namespace {

struct BlockCase {
    const char* key;
    const char* plain;
    const char* cipher;
};

const char* const fips197Key = "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f";
const char* const sp80038aKey = "603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4";

const BlockCase blockCases[] = {
    {fips197Key, "00112233445566778899aabbccddeeff", "8ea2b7ca516745bfeafc49904b496089"},
    {sp80038aKey, "6bc1bee22e409f96e93d7e117393172a", "f3eed1bdb5d2a03c064b5a7e3db181f8"},
    {sp80038aKey, "ae2d8a571e03ac9c9eb76fac45af8e51", "591ccb10d410ed26dc5ba74a31362870"},
    {sp80038aKey, "30c81c46a35ce411e5fbc1191a0a52ef", "b6ed21b99ca6f4f9f153e7b1beafed1d"},
    {sp80038aKey, "f69f2445df4f9b17ad2b417be66c3710", "23304b7a39f9f3ff067d8d8f9e24ecc7"},
};

TEST(Aes256, KnownAnswersBothWays) {
    for (const BlockCase& c : blockCases) {
        uint32_t schedule[60];
        uint32_t words = 0;
        aesExpandKey256(schedule, &words, fromHex(c.key).data());
        ASSERT_EQ(words, 60u);

        unsigned char out[16];
        aesEncryptBlock(schedule, words, fromHex(c.plain).data(), out);
        EXPECT_EQ(toHex(out, 16), c.cipher) << c.plain;

        aesInvertSchedule(schedule);
        aesDecryptBlock(schedule, words, fromHex(c.cipher).data(), out);
        EXPECT_EQ(toHex(out, 16), c.plain) << c.cipher;
    }
}

TEST(Aes256, FirstAndLastRoundKeysOfTheExpansion) {
    // FIPS 197 A.3: the key itself, then w[56..59].
    uint32_t schedule[60];
    uint32_t words = 0;
    aesExpandKey256(schedule, &words, fromHex(sp80038aKey).data());
    EXPECT_EQ(schedule[0], 0x603deb10u);
    EXPECT_EQ(schedule[7], 0x0914dff4u);
    EXPECT_EQ(schedule[8], 0x9ba35411u);
    EXPECT_EQ(schedule[56], 0xfe4890d1u);
    EXPECT_EQ(schedule[59], 0x706c631eu);
}

}  // namespace
