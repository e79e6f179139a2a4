// The symmetric cipher core's context record and its PKCS #11 numbers.
// A context belongs to one caller (usually on its stack) and one operation:
// zeroed, set up, fed by updates, closed by one final step. A successful final
// step wipes it, key schedule included; after a failed step it is abandoned.
#pragma once
#include <cstdint>

struct CipherContext {
    uint32_t mechanism;         // PKCS #11 mechanism number, below
    uint32_t keySchedule[96];   // AES-256: 60 words; DES: 32 per key; RC4: S, then i and j
    uint32_t scheduleWords;     // 60 (AES-256), 32 / 64 / 96 (DES / two-key / three-key)
    unsigned char pending[16];  // input not yet processed
    uint32_t bufsize;           // block size: 16 AES, 8 DES, 1 RC4; 0 = not set up
    uint32_t Buse;              // bytes in pending
    uint32_t holdBack;          // 1 while *_CBC_PAD decrypts: the last block waits for the final step
    unsigned char chain[16];    // CBC chain block: the IV, then the last cipher block
};

// Mechanisms.
constexpr uint32_t CKM_RC4 = 0x111;
constexpr uint32_t CKM_DES_ECB = 0x121;
constexpr uint32_t CKM_DES_CBC = 0x122;
constexpr uint32_t CKM_DES_MAC = 0x123;
constexpr uint32_t CKM_DES_MAC_GENERAL = 0x124;
constexpr uint32_t CKM_DES_CBC_PAD = 0x125;
constexpr uint32_t CKM_DES3_ECB = 0x132;
constexpr uint32_t CKM_DES3_CBC = 0x133;
constexpr uint32_t CKM_DES3_MAC = 0x134;
constexpr uint32_t CKM_DES3_MAC_GENERAL = 0x135;
constexpr uint32_t CKM_DES3_CBC_PAD = 0x136;
constexpr uint32_t CKM_AES_ECB = 0x1081;
constexpr uint32_t CKM_AES_CBC = 0x1082;
constexpr uint32_t CKM_AES_MAC = 0x1083;
constexpr uint32_t CKM_AES_MAC_GENERAL = 0x1084;
constexpr uint32_t CKM_AES_CBC_PAD = 0x1085;
constexpr uint32_t CKM_AES_CTR = 0x1086;

// Return values.
constexpr uint32_t CKR_OK = 0;
constexpr uint32_t CKR_DATA_LEN_RANGE = 0x21;
constexpr uint32_t CKR_ENCRYPTED_DATA_INVALID = 0x40;
constexpr uint32_t CKR_ENCRYPTED_DATA_LEN_RANGE = 0x41;
constexpr uint32_t CKR_KEY_SIZE_RANGE = 0x62;
constexpr uint32_t CKR_MECHANISM_INVALID = 0x70;
constexpr uint32_t CKR_OPERATION_NOT_INITIALIZED = 0x91;
constexpr uint32_t CKR_BUFFER_TOO_SMALL = 0x150;
