// The RC4 keystream. The permutation S and the indices i and j live in the
// context's schedule storage (bytes 0-255, 256 and 257) between calls.
#pragma once
#include "QuillmarkUtil/crypto/cipherContext.h"

#include <cstdint>

// Builds the permutation from a key of 1 to 256 bytes and sets i = j = 0.
void rc4SetKey(CipherContext* context, const unsigned char* inputKey, uint32_t inputKeyLength);
// Copies input to output (they may be the same), then XORs the keystream over it.
void rc4Crypt(CipherContext* context, const unsigned char* input, uint32_t inputLength,
              unsigned char* output);
