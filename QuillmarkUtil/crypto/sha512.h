// SHA-512 of a text as 128 upper-case hex characters, and the algorithm steps
// under it. Platform-free; no shared state, safe from any thread.
// sha512Hex and digestToHex return heap texts released with free().
#pragma once
#include <cstddef>
#include <cstdint>

char* sha512Hex(const char* input);
char* digestToHex(const unsigned char* inputDigest);

struct Sha512Context {
    uint64_t count[2];        // bytes hashed so far, 128 bits, low word first
    uint64_t state[8];        // chaining values
    unsigned char buffer[128];
    int is384;                // truncated variant; always 0, only full digests are made
};

void sha512Init(Sha512Context* context);
void sha512Update(Sha512Context* context, const unsigned char* input, size_t inputLength);
// Pads, writes the 64-byte digest (big-endian words) and leaves the context spent.
void sha512Final(Sha512Context* context, unsigned char* output);
// Compresses one 128-byte block into the chaining values.
void sha512Transform(Sha512Context* context, const unsigned char* inputBlock);
