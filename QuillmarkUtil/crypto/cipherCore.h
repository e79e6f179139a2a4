// Multi-part symmetric encryption and decryption shaped after the PKCS #11
// calls: init, any number of updates, one final step. Platform-free; no
// logging, no allocation, no shared mutable state (every table is constant),
// so separate contexts may run on any number of threads.
//
// Lengths are in/out: the output's capacity on entry, the bytes produced (or,
// with CKR_BUFFER_TOO_SMALL, the bytes needed) on return. A final step's
// capacity is the room left after what the updates produced; a *_CBC_PAD final
// step with a NULL output only reports the block size.
#pragma once
#include "QuillmarkUtil/crypto/cipherContext.h"

#include <cstdint>

// AES-256 set-up: 32-byte key, 16-byte IV. Mechanisms other than the AES block
// mechanisms (ECB, CBC, MAC, CBC_PAD) give CKR_MECHANISM_INVALID and leave the
// context zeroed, so every later step answers CKR_OPERATION_NOT_INITIALIZED.
uint32_t cipherEncryptInit(CipherContext* context, uint32_t inputMechanism,
                           const unsigned char* inputKey, const unsigned char* inputIV);
uint32_t cipherDecryptInit(CipherContext* context, uint32_t inputMechanism,
                           const unsigned char* inputKey, const unsigned char* inputIV);

uint32_t cipherEncryptUpdate(CipherContext* context, const unsigned char* input, uint32_t inputLength,
                             unsigned char* output, uint32_t* outputLength);
uint32_t cipherDecryptUpdate(CipherContext* context, const unsigned char* input, uint32_t inputLength,
                             unsigned char* output, uint32_t* outputLength);

uint32_t cipherEncryptFinal(CipherContext* context, unsigned char* output, uint32_t* outputLength);
uint32_t cipherDecryptFinal(CipherContext* context, unsigned char* output, uint32_t* outputLength);

// DES, triple DES and RC4 set-up. DES keys are 8, 16 (two-key) or 24 bytes
// (three-key), with an 8-byte IV; other lengths give CKR_KEY_SIZE_RANGE.
uint32_t cipherDesInit(CipherContext* context, uint32_t inputMechanism, const unsigned char* inputKey,
                       uint32_t inputKeyLength, const unsigned char* inputIV, bool inputDecrypt);
uint32_t cipherRc4Init(CipherContext* context, const unsigned char* inputKey, uint32_t inputKeyLength);

// One block of the context's mechanism. CBC rows chain through the context;
// MAC rows (encryption only) fold the block into the chain and write nothing.
void cipherEncryptBlock(CipherContext* context, const unsigned char* input, unsigned char* output);
void cipherDecryptBlock(CipherContext* context, const unsigned char* input, unsigned char* output);

// inout[k] ^= input[k] for k < inputLength.
void xorBlock(const unsigned char* input, unsigned char* inout, uint32_t inputLength);
