// The key source: rebuilds the 32-byte AES key of the stored server key from
// a table of 16-bit values and a seed, so the key never stands in the program
// as such. The generator of the stored input is scripts/embed-server-key.py;
// both follow the same walk (see keySource.cpp). Platform-free.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr int keySourceRowCount = 9;

// 64 upper-case hexadecimal digits in a new heap block, or NULL when the input
// is not nine rows of nine or no memory is left. Wipe it with wipeKeyText.
char* deriveKeyHex(const uint16_t* const* inputRows, int inputRowCount, uint32_t inputSeed);

// Overwrites the text at *inputText with zero bytes (it stays allocated; the
// owner releases it). Used for the hex key and for the deciphered key text.
void wipeKeyText(char** inputText);

// Test hook: called after each wipe with the wiped bytes and their count.
extern void (*keyWipeObserver)(const char* inputWiped, size_t inputLength);
