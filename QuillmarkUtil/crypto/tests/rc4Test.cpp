// RC4 through the cipher core against the commonly published test vectors;
// the keystream must continue across updates of any size.
#include "QuillmarkUtil/crypto/cipherCore.h"
#include "QuillmarkUtil/crypto/tests/hexBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct StreamCase {
    std::string key;
    std::string plain;
    const char* cipher;
};

const StreamCase streamCases[] = {
    {"Key", "Plaintext", "bbf316e8d940af0ad3"},
    {"Wiki", "pedia", "1021bf0420"},
    {"Secret", "Attack at dawn", "45a01f645fc35b383552544b9bf5"},
};

std::vector<unsigned char> runRc4(const std::string& key, const std::vector<unsigned char>& input, size_t piece,
                                  bool decrypt) {
    CipherContext context;
    EXPECT_EQ(cipherRc4Init(&context, reinterpret_cast<const unsigned char*>(key.data()),
                            static_cast<uint32_t>(key.size())),
              CKR_OK);
    auto update = decrypt ? cipherDecryptUpdate : cipherEncryptUpdate;
    std::vector<unsigned char> output(input.size());
    for (size_t done = 0; done < input.size(); done += piece) {
        uint32_t length = static_cast<uint32_t>(std::min(piece, input.size() - done));
        uint32_t produced = length;
        EXPECT_EQ(update(&context, input.data() + done, length, output.data() + done, &produced), CKR_OK);
        EXPECT_EQ(produced, length);
    }
    uint32_t last = 0;
    auto final = decrypt ? cipherDecryptFinal : cipherEncryptFinal;
    EXPECT_EQ(final(&context, output.data() + input.size(), &last), CKR_OK);
    EXPECT_EQ(last, 0u);
    return output;
}

TEST(Rc4, KnownAnswersInPiecesOfAnySize) {
    for (const StreamCase& c : streamCases) {
        std::vector<unsigned char> plain(c.plain.begin(), c.plain.end());
        for (size_t piece : {size_t(1), size_t(2), size_t(5), plain.size()}) {
            EXPECT_EQ(toHex(runRc4(c.key, plain, piece, false)), c.cipher) << c.key << " pieces of " << piece;
            EXPECT_EQ(runRc4(c.key, fromHex(c.cipher), piece, true), plain) << c.key << " pieces of " << piece;
        }
    }
}

TEST(Rc4, OutputTooSmallReportsTheSizeNeeded) {
    CipherContext context;
    const unsigned char key[] = {1, 2, 3};
    ASSERT_EQ(cipherRc4Init(&context, key, sizeof key), CKR_OK);
    unsigned char input[10] = {}, output[10];
    uint32_t produced = 9;
    EXPECT_EQ(cipherEncryptUpdate(&context, input, 10, output, &produced), CKR_BUFFER_TOO_SMALL);
    EXPECT_EQ(produced, 10u);
}

}  // namespace
