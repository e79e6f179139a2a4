// The server key material the program carries. The definitions are generated
// into the build tree at every build (scripts/make-certs.sh) and never committed:
// the two enciphered PEM private keys (AES-256-CBC under the key that the key
// source rebuilds), their IV, and the key source's stored input.
#pragma once
#include <cstdint>

extern const uint16_t keySourceTable[81];  // nine rows of nine
extern const uint32_t keySourceSeed;
extern const unsigned char serverKeyIv[16];

// RSA key, for Windows XP and for a Windows that cannot be identified.
extern const unsigned char serverKeyOldWindows[];
extern const uint32_t serverKeyOldWindowsLength;
// EC P-384 key, for every other identified Windows.
extern const unsigned char serverKeyCurrentWindows[];
extern const uint32_t serverKeyCurrentWindowsLength;
