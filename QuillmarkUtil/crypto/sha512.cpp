// SHA-512 compression, buffering and padding (FIPS 180-4). The context is
// plain memory owned by the caller; nothing here allocates or keeps state.
#include "QuillmarkUtil/crypto/sha512.h"

#include <cstring>

namespace {

// First 64 bits of the fractional parts of the cube roots of the first 80 primes.
const uint64_t roundConstants[80] = {
    0x428a2f98d728ae22ULL, 0x7137449123ef65cdULL, 0xb5c0fbcfec4d3b2fULL, 0xe9b5dba58189dbbcULL,
    0x3956c25bf348b538ULL, 0x59f111f1b605d019ULL, 0x923f82a4af194f9bULL, 0xab1c5ed5da6d8118ULL,
    0xd807aa98a3030242ULL, 0x12835b0145706fbeULL, 0x243185be4ee4b28cULL, 0x550c7dc3d5ffb4e2ULL,
    0x72be5d74f27b896fULL, 0x80deb1fe3b1696b1ULL, 0x9bdc06a725c71235ULL, 0xc19bf174cf692694ULL,
    0xe49b69c19ef14ad2ULL, 0xefbe4786384f25e3ULL, 0x0fc19dc68b8cd5b5ULL, 0x240ca1cc77ac9c65ULL,
    0x2de92c6f592b0275ULL, 0x4a7484aa6ea6e483ULL, 0x5cb0a9dcbd41fbd4ULL, 0x76f988da831153b5ULL,
    0x983e5152ee66dfabULL, 0xa831c66d2db43210ULL, 0xb00327c898fb213fULL, 0xbf597fc7beef0ee4ULL,
    0xc6e00bf33da88fc2ULL, 0xd5a79147930aa725ULL, 0x06ca6351e003826fULL, 0x142929670a0e6e70ULL,
    0x27b70a8546d22ffcULL, 0x2e1b21385c26c926ULL, 0x4d2c6dfc5ac42aedULL, 0x53380d139d95b3dfULL,
    0x650a73548baf63deULL, 0x766a0abb3c77b2a8ULL, 0x81c2c92e47edaee6ULL, 0x92722c851482353bULL,
    0xa2bfe8a14cf10364ULL, 0xa81a664bbc423001ULL, 0xc24b8b70d0f89791ULL, 0xc76c51a30654be30ULL,
    0xd192e819d6ef5218ULL, 0xd69906245565a910ULL, 0xf40e35855771202aULL, 0x106aa07032bbd1b8ULL,
    0x19a4c116b8d2d0c8ULL, 0x1e376c085141ab53ULL, 0x2748774cdf8eeb99ULL, 0x34b0bcb5e19b48a8ULL,
    0x391c0cb3c5c95a63ULL, 0x4ed8aa4ae3418acbULL, 0x5b9cca4f7763e373ULL, 0x682e6ff3d6b2b8a3ULL,
    0x748f82ee5defb2fcULL, 0x78a5636f43172f60ULL, 0x84c87814a1f0ab72ULL, 0x8cc702081a6439ecULL,
    0x90befffa23631e28ULL, 0xa4506cebde82bde9ULL, 0xbef9a3f7b2c67915ULL, 0xc67178f2e372532bULL,
    0xca273eceea26619cULL, 0xd186b8c721c0c207ULL, 0xeada7dd6cde0eb1eULL, 0xf57d4f7fee6ed178ULL,
    0x06f067aa72176fbaULL, 0x0a637dc5a2c898a6ULL, 0x113f9804bef90daeULL, 0x1b710b35131c471bULL,
    0x28db77f523047d84ULL, 0x32caab7b40c72493ULL, 0x3c9ebe0a15c9bebcULL, 0x431d67c49c100d4cULL,
    0x4cc5d4becb3e42b6ULL, 0x597f299cfc657e2aULL, 0x5fcb6fab3ad6faecULL, 0x6c44198c4a475817ULL,
};

// First 64 bits of the fractional parts of the square roots of the first 8 primes.
const uint64_t initialValues[8] = {
    0x6a09e667f3bcc908ULL, 0xbb67ae8584caa73bULL, 0x3c6ef372fe94f82bULL, 0xa54ff53a5f1d36f1ULL,
    0x510e527fade682d1ULL, 0x9b05688c2b3e6c1fULL, 0x1f83d9abfb41bd6bULL, 0x5be0cd19137e2179ULL,
};

inline uint64_t rotateRight(uint64_t value, unsigned bits) {
    return (value >> bits) | (value << (64 - bits));
}

inline uint64_t loadBigEndian(const unsigned char* input) {
    uint64_t value = 0;
    for (int index = 0; index < 8; ++index) value = (value << 8) | input[index];
    return value;
}

inline void storeBigEndian(uint64_t value, unsigned char* output) {
    for (int index = 7; index >= 0; --index) {
        output[index] = static_cast<unsigned char>(value);
        value >>= 8;
    }
}

}  // namespace

void sha512Init(Sha512Context* context) {
    context->count[0] = 0;
    context->count[1] = 0;
    memcpy(context->state, initialValues, sizeof initialValues);
    context->is384 = 0;
}

void sha512Transform(Sha512Context* context, const unsigned char* inputBlock) {
    uint64_t schedule[80];
    for (int t = 0; t < 16; ++t) schedule[t] = loadBigEndian(inputBlock + 8 * t);
    for (int t = 16; t < 80; ++t) {
        uint64_t w15 = schedule[t - 15], w2 = schedule[t - 2];
        uint64_t sigma0 = rotateRight(w15, 1) ^ rotateRight(w15, 8) ^ (w15 >> 7);
        uint64_t sigma1 = rotateRight(w2, 19) ^ rotateRight(w2, 61) ^ (w2 >> 6);
        schedule[t] = sigma1 + schedule[t - 7] + sigma0 + schedule[t - 16];
    }

    uint64_t a = context->state[0], b = context->state[1], c = context->state[2], d = context->state[3];
    uint64_t e = context->state[4], f = context->state[5], g = context->state[6], h = context->state[7];
    for (int t = 0; t < 80; ++t) {
        uint64_t sum1 = rotateRight(e, 14) ^ rotateRight(e, 18) ^ rotateRight(e, 41);
        uint64_t choose = (e & f) ^ (~e & g);
        uint64_t t1 = h + sum1 + choose + roundConstants[t] + schedule[t];
        uint64_t sum0 = rotateRight(a, 28) ^ rotateRight(a, 34) ^ rotateRight(a, 39);
        uint64_t majority = (a & b) ^ (a & c) ^ (b & c);
        uint64_t t2 = sum0 + majority;
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    context->state[0] += a;
    context->state[1] += b;
    context->state[2] += c;
    context->state[3] += d;
    context->state[4] += e;
    context->state[5] += f;
    context->state[6] += g;
    context->state[7] += h;
}

void sha512Update(Sha512Context* context, const unsigned char* input, size_t inputLength) {
    size_t filled = static_cast<size_t>(context->count[0] % 128);
    context->count[0] += inputLength;
    if (context->count[0] < inputLength) ++context->count[1];

    while (inputLength > 0) {
        size_t take = 128 - filled;
        if (take > inputLength) take = inputLength;
        memcpy(context->buffer + filled, input, take);
        filled += take;
        input += take;
        inputLength -= take;
        if (filled == 128) {
            sha512Transform(context, context->buffer);
            filled = 0;
        }
    }
}

void sha512Final(Sha512Context* context, unsigned char* output) {
    size_t filled = static_cast<size_t>(context->count[0] % 128);
    context->buffer[filled++] = 0x80;
    if (filled > 112) {
        memset(context->buffer + filled, 0, 128 - filled);
        sha512Transform(context, context->buffer);
        filled = 0;
    }
    memset(context->buffer + filled, 0, 112 - filled);
    // The message length in bits, a 128-bit big-endian number.
    storeBigEndian((context->count[1] << 3) | (context->count[0] >> 61), context->buffer + 112);
    storeBigEndian(context->count[0] << 3, context->buffer + 120);
    sha512Transform(context, context->buffer);

    for (int index = 0; index < 8; ++index) storeBigEndian(context->state[index], output + 8 * index);
}
