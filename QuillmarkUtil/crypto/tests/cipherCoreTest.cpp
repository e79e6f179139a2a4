// The multi-part cipher core with AES-256 (and a few DES rows): chaining and
// hold-back across updates of any size, PKCS #7 padding, the size reports, the
// error values and the wipe after a successful final step.
#include "QuillmarkUtil/crypto/cipherCore.h"
#include "QuillmarkUtil/crypto/tests/hexBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// NIST SP 800-38A, F.1.5 / F.2.5 (AES-256).
const Bytes key = fromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
const Bytes iv = fromHex("000102030405060708090a0b0c0d0e0f");
const Bytes message = fromHex(
    "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
    "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
const char* const ecbCipher =
    "f3eed1bdb5d2a03c064b5a7e3db181f8591ccb10d410ed26dc5ba74a31362870"
    "b6ed21b99ca6f4f9f153e7b1beafed1d23304b7a39f9f3ff067d8d8f9e24ecc7";
const char* const cbcCipher =
    "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
    "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b";

struct Outcome {
    uint32_t result = CKR_OK;
    Bytes output;
};

// One operation: init, one update per piece (the last piece takes the rest),
// final. Each step gets the room left in an output one block longer than the input.
Outcome run(uint32_t mechanism, bool decrypt, const Bytes& input, const std::vector<size_t>& pieces = {}) {
    Outcome outcome;
    CipherContext context;
    outcome.result = decrypt ? cipherDecryptInit(&context, mechanism, key.data(), iv.data())
                             : cipherEncryptInit(&context, mechanism, key.data(), iv.data());
    if (outcome.result != CKR_OK) return outcome;
    Bytes output(input.size() + 16);
    uint32_t written = 0;
    size_t consumed = 0;
    std::vector<size_t> steps = pieces;
    steps.push_back(input.size());
    for (size_t piece : steps) {
        size_t length = std::min(piece, input.size() - consumed);
        uint32_t produced = static_cast<uint32_t>(output.size()) - written;
        outcome.result = decrypt ? cipherDecryptUpdate(&context, input.data() + consumed, static_cast<uint32_t>(length),
                                                       output.data() + written, &produced)
                                 : cipherEncryptUpdate(&context, input.data() + consumed, static_cast<uint32_t>(length),
                                                       output.data() + written, &produced);
        if (outcome.result != CKR_OK) return outcome;
        consumed += length;
        written += produced;
    }
    uint32_t last = static_cast<uint32_t>(output.size()) - written;
    outcome.result = decrypt ? cipherDecryptFinal(&context, output.data() + written, &last)
                             : cipherEncryptFinal(&context, output.data() + written, &last);
    if (outcome.result != CKR_OK) return outcome;
    output.resize(written + last);
    outcome.output = output;
    return outcome;
}

bool allZero(const CipherContext& context) {
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&context);
    for (size_t index = 0; index < sizeof context; ++index)
        if (bytes[index] != 0) return false;
    return true;
}

const std::vector<std::vector<size_t>> piecePatterns = {
    {}, {1, 15, 17, 31}, {16, 16, 16}, {0, 64}, {63}, {5, 5, 5, 5, 5, 5, 5}};

TEST(CipherCore, KnownAnswersThroughUpdatesOfAnySize) {
    struct Case {
        uint32_t mechanism;
        const char* cipher;
    };
    for (const Case& c : {Case{CKM_AES_ECB, ecbCipher}, Case{CKM_AES_CBC, cbcCipher}}) {
        for (const std::vector<size_t>& pieces : piecePatterns) {
            Outcome encrypted = run(c.mechanism, false, message, pieces);
            ASSERT_EQ(encrypted.result, CKR_OK);
            EXPECT_EQ(toHex(encrypted.output), c.cipher) << std::hex << c.mechanism;
            Outcome decrypted = run(c.mechanism, true, fromHex(c.cipher), pieces);
            ASSERT_EQ(decrypted.result, CKR_OK);
            EXPECT_EQ(decrypted.output, message) << std::hex << c.mechanism;
        }
    }
}

TEST(CipherCore, PaddingAddsOneToSixteenBytesAndComesOffAgain) {
    for (size_t length = 0; length <= 48; ++length) {
        Bytes plain(message.begin(), message.begin() + length);
        Outcome padded = run(CKM_AES_CBC_PAD, false, plain, {7, 16});
        ASSERT_EQ(padded.result, CKR_OK) << length;
        size_t padding = 16 - length % 16;
        ASSERT_EQ(padded.output.size(), length + padding) << length;

        // Plain CBC shows what was enciphered: the text, then the padding.
        Outcome raw = run(CKM_AES_CBC, true, padded.output);
        ASSERT_EQ(raw.result, CKR_OK);
        Bytes expected = plain;
        expected.insert(expected.end(), padding, static_cast<unsigned char>(padding));
        EXPECT_EQ(raw.output, expected) << length;

        for (const std::vector<size_t>& pieces : piecePatterns) {
            Outcome back = run(CKM_AES_CBC_PAD, true, padded.output, pieces);
            ASSERT_EQ(back.result, CKR_OK) << length;
            EXPECT_EQ(back.output, plain) << length;
        }
    }
}

TEST(CipherCore, DecryptionHoldsTheLastBlockForTheFinalStep) {
    const std::string text = "hello";
    Outcome padded = run(CKM_AES_CBC_PAD, false, Bytes(text.begin(), text.end()));
    ASSERT_EQ(padded.output.size(), 16u);

    CipherContext context;
    ASSERT_EQ(cipherDecryptInit(&context, CKM_AES_CBC_PAD, key.data(), iv.data()), CKR_OK);
    unsigned char output[17];
    memset(output, 0xEE, sizeof output);
    uint32_t produced = sizeof output;
    ASSERT_EQ(cipherDecryptUpdate(&context, padded.output.data(), 16, output, &produced), CKR_OK);
    EXPECT_EQ(produced, 0u);
    EXPECT_EQ(context.Buse, 16u);

    uint32_t last = sizeof output;
    ASSERT_EQ(cipherDecryptFinal(&context, output, &last), CKR_OK);
    EXPECT_EQ(last, 5u);
    // The padding stays in the output behind the text; nothing beyond the block is touched.
    Bytes expected(text.begin(), text.end());
    expected.insert(expected.end(), 11, 11);
    expected.push_back(0xEE);
    EXPECT_EQ(Bytes(output, output + 17), expected);
}

TEST(CipherCore, InvalidPaddingIsRejected) {
    struct Case {
        const char* lastBlock;
        uint32_t result;
        uint32_t produced;
    };
    const Case cases[] = {
        {"00000000000000000000000000000001", CKR_OK, 15},
        {"00000000000000000000000000030303", CKR_OK, 13},
        {"10101010101010101010101010101010", CKR_OK, 0},
        {"00000000000000000000000000000000", CKR_ENCRYPTED_DATA_INVALID, 0},  // pad byte 0
        {"00000000000000000000000000000011", CKR_ENCRYPTED_DATA_INVALID, 0},  // 17
        {"000000000000000000000000000000ff", CKR_ENCRYPTED_DATA_INVALID, 0},
        {"00000000000000000000000000000203", CKR_ENCRYPTED_DATA_INVALID, 0},  // bytes differ
        {"00101010101010101010101010101010", CKR_ENCRYPTED_DATA_INVALID, 0},
    };
    for (const Case& c : cases) {
        Bytes twoBlocks = message;
        twoBlocks.resize(16);
        Bytes last = fromHex(c.lastBlock);
        twoBlocks.insert(twoBlocks.end(), last.begin(), last.end());
        Outcome cipher = run(CKM_AES_CBC, false, twoBlocks);
        ASSERT_EQ(cipher.result, CKR_OK);

        Outcome plain = run(CKM_AES_CBC_PAD, true, cipher.output);
        EXPECT_EQ(plain.result, c.result) << c.lastBlock;
        if (c.result == CKR_OK) {
            EXPECT_EQ(plain.output.size(), 16 + c.produced) << c.lastBlock;
        }
    }
}

TEST(CipherCore, PartialLastBlockInPaddedDecryption) {
    for (uint32_t pending = 0; pending < 16; ++pending) {
        for (uint32_t wholeBlocks : {0u, 2u}) {
            if (pending == 0 && wholeBlocks > 0) continue;  // a whole last block is held, not partial
            Bytes input(16 * wholeBlocks + pending, 0x5A);
            CipherContext context;
            ASSERT_EQ(cipherDecryptInit(&context, CKM_AES_CBC_PAD, key.data(), iv.data()), CKR_OK);
            Bytes output(input.size() + 16);
            uint32_t produced = static_cast<uint32_t>(output.size());
            ASSERT_EQ(cipherDecryptUpdate(&context, input.data(), static_cast<uint32_t>(input.size()),
                                          output.data(), &produced),
                      CKR_OK);
            uint32_t last = 16;
            testing::internal::CaptureStdout();
            uint32_t result = cipherDecryptFinal(&context, output.data() + produced, &last);
            std::string printed = testing::internal::GetCapturedStdout();
            EXPECT_EQ(result, CKR_ENCRYPTED_DATA_LEN_RANGE) << input.size();
            EXPECT_EQ(printed, "p->Buse: " + std::to_string(pending) + "\nbufsize: 16\n") << input.size();
        }
    }
}

TEST(CipherCore, PaddedFinalWithoutOutputOnlyReportsTheBlockSize) {
    for (bool decrypt : {false, true}) {
        CipherContext context;
        ASSERT_EQ(decrypt ? cipherDecryptInit(&context, CKM_AES_CBC_PAD, key.data(), iv.data())
                          : cipherEncryptInit(&context, CKM_AES_CBC_PAD, key.data(), iv.data()),
                  CKR_OK);
        unsigned char output[32];
        uint32_t produced = sizeof output;
        Bytes input = decrypt ? run(CKM_AES_CBC_PAD, false, Bytes(5, 'x')).output : Bytes(5, 'x');
        ASSERT_EQ(decrypt ? cipherDecryptUpdate(&context, input.data(), static_cast<uint32_t>(input.size()), output, &produced)
                          : cipherEncryptUpdate(&context, input.data(), static_cast<uint32_t>(input.size()), output, &produced),
                  CKR_OK);
        CipherContext before = context;

        uint32_t size = 0;
        EXPECT_EQ(decrypt ? cipherDecryptFinal(&context, nullptr, &size) : cipherEncryptFinal(&context, nullptr, &size),
                  CKR_OK);
        EXPECT_EQ(size, 16u);
        EXPECT_EQ(memcmp(&before, &context, sizeof context), 0) << "decrypt " << decrypt;

        uint32_t tooSmall = 15;
        EXPECT_EQ(decrypt ? cipherDecryptFinal(&context, output, &tooSmall) : cipherEncryptFinal(&context, output, &tooSmall),
                  CKR_BUFFER_TOO_SMALL);
        EXPECT_EQ(tooSmall, 16u);

        // The context is still good for the real final step.
        uint32_t last = sizeof output;
        EXPECT_EQ(decrypt ? cipherDecryptFinal(&context, output, &last) : cipherEncryptFinal(&context, output, &last),
                  CKR_OK);
        EXPECT_EQ(last, decrypt ? 5u : 16u);
    }
}

TEST(CipherCore, UpdateBeyondTheOutputCapacityReportsTheSizeNeeded) {
    struct Case {
        uint32_t mechanism;
        bool decrypt;
        uint32_t length;
        uint32_t capacity;
        uint32_t result;
        uint32_t produced;
    };
    const Case cases[] = {
        {CKM_AES_CBC, false, 33, 16, CKR_BUFFER_TOO_SMALL, 32},
        {CKM_AES_CBC, false, 33, 31, CKR_BUFFER_TOO_SMALL, 32},
        {CKM_AES_CBC, false, 33, 32, CKR_OK, 32},
        {CKM_AES_CBC_PAD, false, 15, 0, CKR_OK, 0},
        {CKM_AES_CBC, true, 48, 47, CKR_BUFFER_TOO_SMALL, 48},
        {CKM_AES_CBC_PAD, true, 48, 16, CKR_BUFFER_TOO_SMALL, 32},  // the last block waits
        {CKM_AES_CBC_PAD, true, 48, 32, CKR_OK, 32},
        {CKM_AES_CBC_PAD, true, 16, 0, CKR_OK, 0},
    };
    for (const Case& c : cases) {
        CipherContext context;
        ASSERT_EQ(c.decrypt ? cipherDecryptInit(&context, c.mechanism, key.data(), iv.data())
                            : cipherEncryptInit(&context, c.mechanism, key.data(), iv.data()),
                  CKR_OK);
        Bytes input(c.length, 0x33), output(64);
        uint32_t produced = c.capacity;
        uint32_t result = c.decrypt ? cipherDecryptUpdate(&context, input.data(), c.length, output.data(), &produced)
                                    : cipherEncryptUpdate(&context, input.data(), c.length, output.data(), &produced);
        EXPECT_EQ(result, c.result) << c.length << " into " << c.capacity;
        EXPECT_EQ(produced, c.produced) << c.length << " into " << c.capacity;
    }
}

TEST(CipherCore, UnpaddedFinalRefusesPendingBytes) {
    for (uint32_t mechanism : {CKM_AES_ECB, CKM_AES_CBC}) {
        for (bool decrypt : {false, true}) {
            Outcome outcome = run(mechanism, decrypt, Bytes(21, 0x44));
            EXPECT_EQ(outcome.result, CKR_DATA_LEN_RANGE) << std::hex << mechanism << " decrypt " << decrypt;
        }
    }
    CipherContext context;
    const Bytes desKey(8, 0x13), desIv(8, 0);
    ASSERT_EQ(cipherDesInit(&context, CKM_DES_ECB, desKey.data(), 8, desIv.data(), false), CKR_OK);
    unsigned char output[16];
    uint32_t produced = sizeof output;
    ASSERT_EQ(cipherEncryptUpdate(&context, desKey.data(), 3, output, &produced), CKR_OK);
    EXPECT_EQ(cipherEncryptFinal(&context, output, &produced), CKR_DATA_LEN_RANGE);
}

TEST(CipherCore, NothingWorksBeforeSetUp) {
    CipherContext context;
    memset(&context, 0, sizeof context);
    unsigned char input[16] = {}, output[32];
    uint32_t produced = sizeof output;
    EXPECT_EQ(cipherEncryptUpdate(&context, input, 0, output, &produced), CKR_OK);
    EXPECT_EQ(produced, 0u);
    produced = sizeof output;
    EXPECT_EQ(cipherEncryptUpdate(&context, input, 16, output, &produced), CKR_OPERATION_NOT_INITIALIZED);
    EXPECT_EQ(cipherDecryptUpdate(&context, input, 16, output, &produced), CKR_OPERATION_NOT_INITIALIZED);
    EXPECT_EQ(cipherEncryptFinal(&context, output, &produced), CKR_OPERATION_NOT_INITIALIZED);
    EXPECT_EQ(cipherDecryptFinal(&context, output, &produced), CKR_OPERATION_NOT_INITIALIZED);
}

TEST(CipherCore, SetUpRefusesMechanismsItCannotRun) {
    // Counter mode has no block step: accepting it would return the output
    // untouched as if it had been enciphered.
    for (uint32_t mechanism : {CKM_AES_CTR, CKM_DES_CBC, CKM_RC4, 0x9999u}) {
        for (bool decrypt : {false, true}) {
            CipherContext context;
            EXPECT_EQ(decrypt ? cipherDecryptInit(&context, mechanism, key.data(), iv.data())
                              : cipherEncryptInit(&context, mechanism, key.data(), iv.data()),
                      CKR_MECHANISM_INVALID)
                << std::hex << mechanism;
            unsigned char output[32];
            uint32_t produced = sizeof output;
            EXPECT_EQ(cipherEncryptUpdate(&context, message.data(), 16, output, &produced),
                      CKR_OPERATION_NOT_INITIALIZED);
        }
    }
}

TEST(CipherCore, MacFoldsIntoTheChainAndHasNoFinalStep) {
    CipherContext context;
    ASSERT_EQ(cipherEncryptInit(&context, CKM_AES_MAC, key.data(), iv.data()), CKR_OK);
    Bytes output(64, 0xEE);
    uint32_t produced = static_cast<uint32_t>(output.size());
    ASSERT_EQ(cipherEncryptUpdate(&context, message.data(), 64, output.data(), &produced), CKR_OK);
    EXPECT_EQ(output, Bytes(64, 0xEE));
    // The chain ends as the last block of CBC encryption.
    EXPECT_EQ(toHex(context.chain, 16), std::string(cbcCipher).substr(96));
    uint32_t last = 16;
    EXPECT_EQ(cipherEncryptFinal(&context, output.data(), &last), CKR_OPERATION_NOT_INITIALIZED);
}

TEST(CipherCore, ContextIsWipedAfterASuccessfulFinalStep) {
    struct Case {
        const char* name;
        uint32_t mechanism;
        bool decrypt;
        Bytes input;
    };
    const Case cases[] = {
        {"ECB encryption", CKM_AES_ECB, false, message},
        {"CBC decryption", CKM_AES_CBC, true, message},
        {"padded encryption", CKM_AES_CBC_PAD, false, Bytes(20, 0x61)},
        {"padded decryption", CKM_AES_CBC_PAD, true, run(CKM_AES_CBC_PAD, false, Bytes(20, 0x61)).output},
    };
    for (const Case& c : cases) {
        CipherContext context;
        ASSERT_EQ(c.decrypt ? cipherDecryptInit(&context, c.mechanism, key.data(), iv.data())
                            : cipherEncryptInit(&context, c.mechanism, key.data(), iv.data()),
                  CKR_OK);
        Bytes output(c.input.size() + 16);
        uint32_t produced = static_cast<uint32_t>(output.size());
        ASSERT_EQ(c.decrypt ? cipherDecryptUpdate(&context, c.input.data(), static_cast<uint32_t>(c.input.size()),
                                                  output.data(), &produced)
                            : cipherEncryptUpdate(&context, c.input.data(), static_cast<uint32_t>(c.input.size()),
                                                  output.data(), &produced),
                  CKR_OK);
        ASSERT_FALSE(allZero(context)) << c.name;
        uint32_t last = static_cast<uint32_t>(output.size()) - produced;
        ASSERT_EQ(c.decrypt ? cipherDecryptFinal(&context, output.data() + produced, &last)
                            : cipherEncryptFinal(&context, output.data() + produced, &last),
                  CKR_OK);
        EXPECT_TRUE(allZero(context)) << c.name;
    }

    CipherContext stream;
    const unsigned char streamKey[] = {7, 7, 7};
    ASSERT_EQ(cipherRc4Init(&stream, streamKey, sizeof streamKey), CKR_OK);
    unsigned char output[4];
    uint32_t produced = sizeof output;
    ASSERT_EQ(cipherEncryptUpdate(&stream, streamKey, 3, output, &produced), CKR_OK);
    produced = 0;
    ASSERT_EQ(cipherEncryptFinal(&stream, output, &produced), CKR_OK);
    EXPECT_TRUE(allZero(stream)) << "RC4";
}

}  // namespace
