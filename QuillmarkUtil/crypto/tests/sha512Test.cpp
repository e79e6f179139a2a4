// SHA-512: published digests (FIPS 180-4 examples; the padding-boundary and
// high-byte cases from an independent implementation), piecewise updates and
// the hex form.
#include "QuillmarkUtil/crypto/sha512.h"
#include "QuillmarkUtil/crypto/tests/hexBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

struct FreeDeleter {
    void operator()(void* block) const { free(block); }
};
using HeapText = std::unique_ptr<char, FreeDeleter>;

struct DigestCase {
    const char* name;
    std::string message;
    const char* digest;  // lower-case, as published
};

const DigestCase digestCases[] = {
    {"empty", "",
     "cf83e1357eefb8bdf1542850d66d8007d620e4050b5715dc83f4a921d36ce9ce47d0d13c5d85f2b0ff8318d2877eec2f63b931bd47417a81a538327af927da3e"},
    {"abc", "abc",
     "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f"},
    {"896 bits",
     "abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopqrstu",
     "8e959b75dae313da8cf4f72814fc143f8f7779c6eb9f7fa17299aeadb6889018501d289e4900f7e4331b99dec4b5433ac7d329eeb6dd26545e96e55b874be909"},
    {"111 bytes", std::string(111, 'a'),
     "fa9121c7b32b9e01733d034cfc78cbf67f926c7ed83e82200ef86818196921760b4beff48404df811b953828274461673c68d04e297b0eb7b2b4d60fc6b566a2"},
    {"112 bytes", std::string(112, 'a'),
     "c01d080efd492776a1c43bd23dd99d0a2e626d481e16782e75d54c2503b5dc32bd05f0f1ba33e568b88fd2d970929b719ecbb152f58f130a407c8830604b70ca"},
    {"127 bytes", std::string(127, 'a'),
     "828613968b501dc00a97e08c73b118aa8876c26b8aac93df128502ab360f91bab50a51e088769a5c1eff4782ace147dce3642554199876374291f5d921629502"},
    {"128 bytes", std::string(128, 'a'),
     "b73d1929aa615934e61a871596b3f3b33359f42b8175602e89f7e06e5f658a243667807ed300314b95cacdd579f3e33abdfbe351909519a846d465c59582f321"},
    {"129 bytes", std::string(129, 'a'),
     "4f681e0bd53cda4b5a2041cc8a06f2eabde44fb16c951fbd5b87702f07aeab611565b19c47fde30587177ebb852e3971bbd8d3fd30da18d71037dfbd98420429"},
    {"bytes above 127", "caf\xC3\xA9 \xE4\xB8\xAD\xFF\x80",
     "ea38b0a06bb25b0eb65755a8dcd70ebe265244e260983395a30d2fc6d11a94b68cefccf3f6a7bfbe3ad9fefe30b4af2d2a1cfba00e13ef5195e1706b18094b98"},
};

TEST(Sha512, HexOfKnownMessages) {
    for (const DigestCase& c : digestCases) {
        HeapText hex(sha512Hex(c.message.c_str()));
        ASSERT_NE(hex, nullptr) << c.name;
        EXPECT_EQ(std::string(hex.get()), upperCase(c.digest)) << c.name;
    }
}

TEST(Sha512, MillionAsInPiecesOfAnySize) {
    const std::string expected =
        "e718483d0ce769644e2e42c7bc15b4638e1f98b13b2044285632a803afa973ebde0ff244877ea60a4cb0432ce577c31beb009c5c2c49aa2e4eadb217ad8cc09b";
    const std::string million(1000000, 'a');
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(million.data());
    for (size_t piece : {size_t(1), size_t(111), size_t(128), size_t(129), size_t(4096), million.size()}) {
        Sha512Context context;
        sha512Init(&context);
        for (size_t done = 0; done < million.size(); done += piece)
            sha512Update(&context, bytes + done, std::min(piece, million.size() - done));
        unsigned char digest[64];
        sha512Final(&context, digest);
        EXPECT_EQ(toHex(digest, sizeof digest), expected) << "pieces of " << piece;
    }
}

TEST(Sha512, DigestToHexWritesHighNibbleFirstInUpperCase) {
    unsigned char digest[64];
    const unsigned char pattern[8] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
    for (int index = 0; index < 64; ++index) digest[index] = pattern[index % 8];
    HeapText hex(digestToHex(digest));
    ASSERT_NE(hex, nullptr);
    std::string expected;
    for (int repeat = 0; repeat < 8; ++repeat) expected += "0123456789ABCDEF";
    EXPECT_EQ(std::string(hex.get()), expected);
}

TEST(Sha512, NullGivesNull) {
    EXPECT_EQ(sha512Hex(nullptr), nullptr);
    EXPECT_EQ(digestToHex(nullptr), nullptr);
}

}  // namespace
