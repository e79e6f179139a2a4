// AES S-boxes and round tables, computed by the compiler from the field
// arithmetic of FIPS 197 so that no hand-typed table can hold a wrong entry.
// Words are big-endian: byte 0 of a column is the word's top byte.
#pragma once
#include <cstdint>

namespace aesTables {

constexpr uint8_t multiplyByTwo(uint8_t value) {
    return static_cast<uint8_t>((value << 1) ^ ((value & 0x80) ? 0x1B : 0));
}

constexpr uint8_t multiply(uint8_t left, uint8_t right) {
    uint8_t product = 0;
    while (right) {
        if (right & 1) product ^= left;
        left = multiplyByTwo(left);
        right >>= 1;
    }
    return product;
}

constexpr uint32_t rotateRight(uint32_t value, unsigned bits) {
    return bits == 0 ? value : (value >> bits) | (value << (32 - bits));
}

constexpr uint32_t column(uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3) {
    return (uint32_t(b0) << 24) | (uint32_t(b1) << 16) | (uint32_t(b2) << 8) | b3;
}

struct Tables {
    uint8_t sbox[256];
    uint8_t inverseSbox[256];
    uint32_t encrypt[4][256];  // SubBytes + MixColumns for one byte, per row
    uint32_t decrypt[4][256];  // InvSubBytes + InvMixColumns for one byte, per row
};

constexpr Tables build() {
    Tables tables{};
    // Powers and logarithms of the generator 3 give the multiplicative inverses.
    uint8_t power[255] = {};
    uint8_t logarithm[256] = {};
    uint8_t value = 1;
    for (int exponent = 0; exponent < 255; ++exponent) {
        power[exponent] = value;
        logarithm[value] = static_cast<uint8_t>(exponent);
        value = static_cast<uint8_t>(value ^ multiplyByTwo(value));
    }
    for (int byte = 0; byte < 256; ++byte) {
        uint8_t inverse = byte == 0 ? 0 : power[(255 - logarithm[byte]) % 255];
        uint8_t substituted = 0x63;
        for (int shift = 0; shift < 5; ++shift)
            substituted ^= static_cast<uint8_t>((inverse << shift) | (inverse >> ((8 - shift) & 7)));
        tables.sbox[byte] = substituted;
        tables.inverseSbox[substituted] = static_cast<uint8_t>(byte);
    }
    for (int byte = 0; byte < 256; ++byte) {
        uint8_t s = tables.sbox[byte];
        uint8_t i = tables.inverseSbox[byte];
        uint32_t forward = column(multiply(s, 2), s, s, multiply(s, 3));
        uint32_t backward = column(multiply(i, 14), multiply(i, 9), multiply(i, 13), multiply(i, 11));
        for (int row = 0; row < 4; ++row) {
            tables.encrypt[row][byte] = rotateRight(forward, 8 * row);
            tables.decrypt[row][byte] = rotateRight(backward, 8 * row);
        }
    }
    return tables;
}

inline constexpr Tables tables = build();

static_assert(tables.sbox[0x00] == 0x63 && tables.sbox[0x53] == 0xED, "S-box");
static_assert(tables.inverseSbox[0x63] == 0x00, "inverse S-box");

inline uint32_t loadColumn(const unsigned char* input) {
    return column(input[0], input[1], input[2], input[3]);
}

inline void storeColumn(uint32_t value, unsigned char* output) {
    output[0] = static_cast<unsigned char>(value >> 24);
    output[1] = static_cast<unsigned char>(value >> 16);
    output[2] = static_cast<unsigned char>(value >> 8);
    output[3] = static_cast<unsigned char>(value);
}

inline uint8_t byteOf(uint32_t value, int index) {  // index 0 = top byte
    return static_cast<uint8_t>(value >> (24 - 8 * index));
}

}  // namespace aesTables
