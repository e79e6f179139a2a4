// DES and triple DES (FIPS 46-3) on 8-byte blocks.
// A schedule is 16 round subkeys of 2 words; the order of the subkeys decides
// the direction. Triple DES keeps two or three such schedules one after the
// other, stored in the order their direction runs them.
#pragma once
#include <cstdint>

// Builds one 32-word schedule from an 8-byte key (parity bits ignored), in
// encryption order or, with inputDecrypt, in decryption order.
void desKeySchedule(uint32_t* schedule, const unsigned char* inputKey, bool inputDecrypt);

// One DES block with one 32-word schedule.
void desBlock(const uint32_t* schedule, const unsigned char* input, unsigned char* output);

// 32 schedule words: single DES; 64: two-key and 96: three-key triple DES
// (encrypt-decrypt-encrypt); any other count does nothing.
// Encryption runs schedules 1, 2, 3 (1 again for two keys); decryption runs
// 3 (1 for two keys), 2, 1.
void des3Encrypt(const uint32_t* schedule, uint32_t inputScheduleWords,
                 const unsigned char* input, unsigned char* output);
void des3Decrypt(const uint32_t* schedule, uint32_t inputScheduleWords,
                 const unsigned char* input, unsigned char* output);
