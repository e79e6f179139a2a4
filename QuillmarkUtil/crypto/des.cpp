// DES (FIPS 46-3) and triple DES. The round function runs from combined
// S-box-and-permutation tables built by the compiler from the standard's
// S-boxes and P; the other permutations are applied bit by bit from their
// tables, as written in the standard (bit 1 = most significant).
#include "QuillmarkUtil/crypto/des.h"

namespace {

constexpr uint8_t initialPermutation[64] = {
    58, 50, 42, 34, 26, 18, 10, 2, 60, 52, 44, 36, 28, 20, 12, 4,
    62, 54, 46, 38, 30, 22, 14, 6, 64, 56, 48, 40, 32, 24, 16, 8,
    57, 49, 41, 33, 25, 17, 9,  1, 59, 51, 43, 35, 27, 19, 11, 3,
    61, 53, 45, 37, 29, 21, 13, 5, 63, 55, 47, 39, 31, 23, 15, 7,
};

constexpr uint8_t roundPermutation[32] = {
    16, 7, 20, 21, 29, 12, 28, 17, 1,  15, 23, 26, 5,  18, 31, 10,
    2,  8, 24, 14, 32, 27, 3,  9,  19, 13, 30, 6,  22, 11, 4,  25,
};

constexpr uint8_t choice1[56] = {
    57, 49, 41, 33, 25, 17, 9,  1,  58, 50, 42, 34, 26, 18,
    10, 2,  59, 51, 43, 35, 27, 19, 11, 3,  60, 52, 44, 36,
    63, 55, 47, 39, 31, 23, 15, 7,  62, 54, 46, 38, 30, 22,
    14, 6,  61, 53, 45, 37, 29, 21, 13, 5,  28, 20, 12, 4,
};

constexpr uint8_t choice2[48] = {
    14, 17, 11, 24, 1,  5,  3,  28, 15, 6,  21, 10,
    23, 19, 12, 4,  26, 8,  16, 7,  27, 20, 13, 2,
    41, 52, 31, 37, 47, 55, 30, 40, 51, 45, 33, 48,
    44, 49, 39, 56, 34, 53, 46, 42, 50, 36, 29, 32,
};

constexpr uint8_t keyShifts[16] = {1, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 1};

constexpr uint8_t substitution[8][64] = {
    {14, 4,  13, 1,  2,  15, 11, 8,  3,  10, 6,  12, 5,  9,  0,  7,
     0,  15, 7,  4,  14, 2,  13, 1,  10, 6,  12, 11, 9,  5,  3,  8,
     4,  1,  14, 8,  13, 6,  2,  11, 15, 12, 9,  7,  3,  10, 5,  0,
     15, 12, 8,  2,  4,  9,  1,  7,  5,  11, 3,  14, 10, 0,  6,  13},
    {15, 1,  8,  14, 6,  11, 3,  4,  9,  7,  2,  13, 12, 0,  5,  10,
     3,  13, 4,  7,  15, 2,  8,  14, 12, 0,  1,  10, 6,  9,  11, 5,
     0,  14, 7,  11, 10, 4,  13, 1,  5,  8,  12, 6,  9,  3,  2,  15,
     13, 8,  10, 1,  3,  15, 4,  2,  11, 6,  7,  12, 0,  5,  14, 9},
    {10, 0,  9,  14, 6,  3,  15, 5,  1,  13, 12, 7,  11, 4,  2,  8,
     13, 7,  0,  9,  3,  4,  6,  10, 2,  8,  5,  14, 12, 11, 15, 1,
     13, 6,  4,  9,  8,  15, 3,  0,  11, 1,  2,  12, 5,  10, 14, 7,
     1,  10, 13, 0,  6,  9,  8,  7,  4,  15, 14, 3,  11, 5,  2,  12},
    {7,  13, 14, 3,  0,  6,  9,  10, 1,  2,  8,  5,  11, 12, 4,  15,
     13, 8,  11, 5,  6,  15, 0,  3,  4,  7,  2,  12, 1,  10, 14, 9,
     10, 6,  9,  0,  12, 11, 7,  13, 15, 1,  3,  14, 5,  2,  8,  4,
     3,  15, 0,  6,  10, 1,  13, 8,  9,  4,  5,  11, 12, 7,  2,  14},
    {2,  12, 4,  1,  7,  10, 11, 6,  8,  5,  3,  15, 13, 0,  14, 9,
     14, 11, 2,  12, 4,  7,  13, 1,  5,  0,  15, 10, 3,  9,  8,  6,
     4,  2,  1,  11, 10, 13, 7,  8,  15, 9,  12, 5,  6,  3,  0,  14,
     11, 8,  12, 7,  1,  14, 2,  13, 6,  15, 0,  9,  10, 4,  5,  3},
    {12, 1,  10, 15, 9,  2,  6,  8,  0,  13, 3,  4,  14, 7,  5,  11,
     10, 15, 4,  2,  7,  12, 9,  5,  6,  1,  13, 14, 0,  11, 3,  8,
     9,  14, 15, 5,  2,  8,  12, 3,  7,  0,  4,  10, 1,  13, 11, 6,
     4,  3,  2,  12, 9,  5,  15, 10, 11, 14, 1,  7,  6,  0,  8,  13},
    {4,  11, 2,  14, 15, 0,  8,  13, 3,  12, 9,  7,  5,  10, 6,  1,
     13, 0,  11, 7,  4,  9,  1,  10, 14, 3,  5,  12, 2,  15, 8,  6,
     1,  4,  11, 13, 12, 3,  7,  14, 10, 15, 6,  8,  0,  5,  9,  2,
     6,  11, 13, 8,  1,  4,  10, 7,  9,  5,  0,  15, 14, 2,  3,  12},
    {13, 2,  8,  4,  6,  15, 11, 1,  10, 9,  3,  14, 5,  0,  12, 7,
     1,  15, 13, 8,  10, 3,  7,  4,  12, 5,  6,  11, 0,  14, 9,  2,
     7,  11, 4,  1,  9,  12, 14, 2,  0,  6,  10, 13, 15, 3,  5,  8,
     2,  1,  14, 7,  4,  10, 8,  13, 15, 12, 9,  0,  3,  5,  6,  11},
};

// Output bit k (1-based from the top of outputBits) is input bit table[k-1]
// (1-based from the top of inputBits).
constexpr uint64_t permute(uint64_t input, int inputBits, const uint8_t* table, int outputBits) {
    uint64_t output = 0;
    for (int k = 0; k < outputBits; ++k)
        output = (output << 1) | ((input >> (inputBits - table[k])) & 1);
    return output;
}

struct RoundTables {
    uint32_t combined[8][64];  // S-box i on a 6-bit group, its 4 bits moved through P
    uint8_t finalPermutation[64];
};

constexpr RoundTables buildRoundTables() {
    RoundTables tables{};
    for (int box = 0; box < 8; ++box) {
        for (int group = 0; group < 64; ++group) {
            int row = ((group >> 4) & 2) | (group & 1);
            int col = (group >> 1) & 0x0F;
            uint64_t placed = uint64_t(substitution[box][16 * row + col]) << (28 - 4 * box);
            tables.combined[box][group] = static_cast<uint32_t>(permute(placed, 32, roundPermutation, 32));
        }
    }
    for (int k = 0; k < 64; ++k) tables.finalPermutation[initialPermutation[k] - 1] = static_cast<uint8_t>(k + 1);
    return tables;
}

constexpr RoundTables roundTables = buildRoundTables();

constexpr bool substitutionRowsArePermutations() {
    for (int box = 0; box < 8; ++box) {
        for (int row = 0; row < 4; ++row) {
            int seen = 0;
            for (int col = 0; col < 16; ++col) seen |= 1 << substitution[box][16 * row + col];
            if (seen != 0xFFFF) return false;
        }
    }
    return true;
}
static_assert(substitutionRowsArePermutations(), "DES S-box rows");

inline uint32_t rotateLeft(uint32_t value, unsigned bits) {
    bits &= 31;
    return bits == 0 ? value : (value << bits) | (value >> (32 - bits));
}

// f(R, K): group i of E(R) is bits 4i .. 4i+5 of R (1-based, wrapping), which a
// rotation brings to the top six bits.
uint32_t roundFunction(uint32_t right, const uint32_t* subkey) {
    uint32_t result = 0;
    for (int box = 0; box < 8; ++box) {
        uint32_t expanded = rotateLeft(right, 4 * box + 31) >> 26;
        uint32_t keyGroup = (subkey[box / 4] >> (18 - 6 * (box % 4))) & 0x3F;
        result ^= roundTables.combined[box][expanded ^ keyGroup];
    }
    return result;
}

uint64_t loadBlock(const unsigned char* input) {
    uint64_t value = 0;
    for (int index = 0; index < 8; ++index) value = (value << 8) | input[index];
    return value;
}

void storeBlock(uint64_t value, unsigned char* output) {
    for (int index = 7; index >= 0; --index) {
        output[index] = static_cast<unsigned char>(value);
        value >>= 8;
    }
}

}  // namespace

void desKeySchedule(uint32_t* schedule, const unsigned char* inputKey, bool inputDecrypt) {
    uint64_t chosen = permute(loadBlock(inputKey), 64, choice1, 56);
    uint32_t c = static_cast<uint32_t>(chosen >> 28) & 0x0FFFFFFF;
    uint32_t d = static_cast<uint32_t>(chosen) & 0x0FFFFFFF;
    for (int round = 0; round < 16; ++round) {
        for (int step = 0; step < keyShifts[round]; ++step) {
            c = ((c << 1) | (c >> 27)) & 0x0FFFFFFF;
            d = ((d << 1) | (d >> 27)) & 0x0FFFFFFF;
        }
        uint64_t subkey = permute((uint64_t(c) << 28) | d, 56, choice2, 48);
        int slot = inputDecrypt ? 15 - round : round;
        schedule[2 * slot] = static_cast<uint32_t>(subkey >> 24) & 0xFFFFFF;
        schedule[2 * slot + 1] = static_cast<uint32_t>(subkey) & 0xFFFFFF;
    }
}

void desBlock(const uint32_t* schedule, const unsigned char* input, unsigned char* output) {
    uint64_t block = permute(loadBlock(input), 64, initialPermutation, 64);
    uint32_t left = static_cast<uint32_t>(block >> 32);
    uint32_t right = static_cast<uint32_t>(block);
    for (int round = 0; round < 16; ++round) {
        uint32_t next = left ^ roundFunction(right, schedule + 2 * round);
        left = right;
        right = next;
    }
    block = (uint64_t(right) << 32) | left;
    storeBlock(permute(block, 64, roundTables.finalPermutation, 64), output);
}

void des3Encrypt(const uint32_t* schedule, uint32_t inputScheduleWords,
                 const unsigned char* input, unsigned char* output) {
    unsigned char work[8];
    switch (inputScheduleWords) {
    case 32:
        desBlock(schedule, input, output);
        break;
    case 64:
        desBlock(schedule, input, work);
        desBlock(schedule + 32, work, work);
        desBlock(schedule, work, output);
        break;
    case 96:
        desBlock(schedule, input, work);
        desBlock(schedule + 32, work, work);
        desBlock(schedule + 64, work, output);
        break;
    default:
        break;
    }
}

void des3Decrypt(const uint32_t* schedule, uint32_t inputScheduleWords,
                 const unsigned char* input, unsigned char* output) {
    unsigned char work[8];
    switch (inputScheduleWords) {
    case 32:
        desBlock(schedule, input, output);
        break;
    case 64:
        desBlock(schedule, input, work);
        desBlock(schedule + 32, work, work);
        desBlock(schedule, work, output);
        break;
    case 96:
        desBlock(schedule + 64, input, work);
        desBlock(schedule + 32, work, work);
        desBlock(schedule, work, output);
        break;
    default:
        break;
    }
}
