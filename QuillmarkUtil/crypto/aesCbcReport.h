// Log lines of the AES-256-CBC text encryption, which names itself
// "QuillmarkUtil/AES" in them. Internal to the crypto area.
#pragma once
#include <cstdint>

extern const char aesCbcSourceName[];

// "Error code %d = 0x%X at %d line in %s" as a warning.
void reportCipherError(uint32_t inputCode, int inputLine);
