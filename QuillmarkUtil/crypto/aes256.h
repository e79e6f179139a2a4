// AES with 256-bit keys (FIPS 197): key expansion and one 16-byte block.
// Round tables and S-boxes are constants built at compile time.
#pragma once
#include <cstdint>

// Fills 60 schedule words (15 round keys) and sets the count to 60.
void aesExpandKey256(uint32_t* schedule, uint32_t* scheduleWords, const unsigned char* inputKey);
// Turns an expanded schedule into the equivalent inverse cipher's: InvMixColumns
// on round keys 1 to 13 (words 4 to 55).
void aesInvertSchedule(uint32_t* schedule);

// Both do nothing unless inputScheduleWords is 60. Decryption expects the
// inverted schedule.
void aesEncryptBlock(const uint32_t* schedule, uint32_t inputScheduleWords,
                     const unsigned char* input, unsigned char* output);
void aesDecryptBlock(const uint32_t* schedule, uint32_t inputScheduleWords,
                     const unsigned char* input, unsigned char* output);
