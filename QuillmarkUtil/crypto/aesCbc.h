// AES-256-CBC text encryption with PKCS #7 padding under the "QuillmarkAESCBC"
// text prefix. Platform-free. Results are heap blocks released with free().
#pragma once
#include <cstdint>

// The service's process-wide key and IV block (the first 16 bytes are the IV),
// filled with random bytes when the session layer starts.
extern unsigned char aesCbcKey[32];
extern unsigned char aesCbcIv[32];

unsigned char* aesCbcEncrypt(const char* inputText, int32_t* outputLength);
unsigned char* aesCbcDecrypt(const unsigned char* inputText, uint32_t inputLength,
                             const unsigned char* inputKey, const unsigned char* inputIV,
                             int32_t* outputLength);
