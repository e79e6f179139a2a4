// Pieces both directions of the cipher core share: which mechanism does what,
// the AES set-up, the update loop and the wipe. Internal to the crypto area.
#pragma once
#include "QuillmarkUtil/crypto/cipherContext.h"

#include <cstdint>

bool isDesMechanism(uint32_t inputMechanism);  // DES and triple DES rows
bool isEcbMechanism(uint32_t inputMechanism);
bool isCbcMechanism(uint32_t inputMechanism);  // CBC and CBC_PAD rows
bool isMacMechanism(uint32_t inputMechanism);
bool isPadMechanism(uint32_t inputMechanism);
// The rows whose final step accepts nothing pending and adds nothing.
bool isUnpaddedMechanism(uint32_t inputMechanism);

uint32_t cipherSetupAes(CipherContext* context, uint32_t inputMechanism, const unsigned char* inputKey,
                        const unsigned char* inputIV, bool inputDecrypt);

using CipherBlockStep = void (*)(CipherContext*, const unsigned char*, unsigned char*);

// Runs whole blocks through the block step, keeping the rest (and, with a hold
// back, a last whole block) pending. See cipherCore.h for the length contract.
uint32_t cipherRunUpdate(CipherContext* context, const unsigned char* input, uint32_t inputLength,
                         unsigned char* output, uint32_t* outputLength, uint32_t inputHoldBack,
                         CipherBlockStep inputStep);

// The checks both final steps begin with: not initialised, the unpadded rows
// (done, nothing pending allowed), the size query and a too small output.
// True when one of them settles the step, with its return value in
// *outputCode; false when a padded row has a whole block of room to finish in.
bool cipherFinalSettled(CipherContext* context, unsigned char* output, uint32_t* outputLength,
                        uint32_t* outputCode);

void cipherWipe(CipherContext* context);
