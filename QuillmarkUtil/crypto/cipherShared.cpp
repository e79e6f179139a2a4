// Mechanism classes, AES set-up, the update loop and the wipe (see cipherShared.h).
#include "QuillmarkUtil/crypto/cipherShared.h"
#include "QuillmarkUtil/crypto/aes256.h"
#include "QuillmarkUtil/crypto/cipherCore.h"
#include "QuillmarkUtil/crypto/rc4.h"
#include "QuillmarkUtil/crypto/wipeMemory.h"

#include <cstring>

bool isDesMechanism(uint32_t inputMechanism) {
    return (inputMechanism >= CKM_DES_ECB && inputMechanism <= CKM_DES_CBC_PAD) ||
           (inputMechanism >= CKM_DES3_ECB && inputMechanism <= CKM_DES3_CBC_PAD);
}

bool isEcbMechanism(uint32_t inputMechanism) {
    return inputMechanism == CKM_DES_ECB || inputMechanism == CKM_DES3_ECB || inputMechanism == CKM_AES_ECB;
}

bool isCbcMechanism(uint32_t inputMechanism) {
    return inputMechanism == CKM_DES_CBC || inputMechanism == CKM_DES3_CBC || inputMechanism == CKM_AES_CBC ||
           isPadMechanism(inputMechanism);
}

bool isMacMechanism(uint32_t inputMechanism) {
    switch (inputMechanism) {
    case CKM_DES_MAC: case CKM_DES_MAC_GENERAL:
    case CKM_DES3_MAC: case CKM_DES3_MAC_GENERAL:
    case CKM_AES_MAC: case CKM_AES_MAC_GENERAL:
        return true;
    default:
        return false;
    }
}

bool isPadMechanism(uint32_t inputMechanism) {
    return inputMechanism == CKM_DES_CBC_PAD || inputMechanism == CKM_DES3_CBC_PAD ||
           inputMechanism == CKM_AES_CBC_PAD;
}

bool isUnpaddedMechanism(uint32_t inputMechanism) {
    return inputMechanism == CKM_RC4 || isEcbMechanism(inputMechanism) || inputMechanism == CKM_DES_CBC ||
           inputMechanism == CKM_DES3_CBC || inputMechanism == CKM_AES_CBC || inputMechanism == CKM_AES_CTR;
}

uint32_t cipherSetupAes(CipherContext* context, uint32_t inputMechanism, const unsigned char* inputKey,
                        const unsigned char* inputIV, bool inputDecrypt) {
    memset(context, 0, sizeof *context);
    // Counter mode has no block step here: accepting it would hand back
    // untouched output as if it were cipher text.
    if (inputMechanism < CKM_AES_ECB || inputMechanism > CKM_AES_CBC_PAD) return CKR_MECHANISM_INVALID;
    context->mechanism = inputMechanism;
    context->bufsize = 16;
    if (inputDecrypt && isPadMechanism(inputMechanism)) context->holdBack = 1;
    aesExpandKey256(context->keySchedule, &context->scheduleWords, inputKey);
    if (inputDecrypt) aesInvertSchedule(context->keySchedule);
    memcpy(context->chain, inputIV, 16);
    return CKR_OK;
}

uint32_t cipherRunUpdate(CipherContext* context, const unsigned char* input, uint32_t inputLength,
                         unsigned char* output, uint32_t* outputLength, uint32_t inputHoldBack,
                         CipherBlockStep inputStep) {
    if (inputLength == 0) {
        *outputLength = 0;
        return CKR_OK;
    }
    uint32_t blockSize = context->bufsize;
    if (blockSize == 0) return CKR_OPERATION_NOT_INITIALIZED;

    // 64 bits: pending plus a length near 4 GiB must not wrap.
    uint64_t available = uint64_t(context->Buse) + inputLength;
    uint64_t blocks = available > inputHoldBack ? (available - inputHoldBack) / blockSize : 0;
    uint64_t produced = blocks * blockSize;
    if (blocks > *outputLength / blockSize) {
        *outputLength = static_cast<uint32_t>(produced);
        return CKR_BUFFER_TOO_SMALL;
    }
    *outputLength = static_cast<uint32_t>(produced);

    if (blockSize == 1) {
        rc4Crypt(context, input, inputLength, output);
        return CKR_OK;
    }

    uint32_t remaining = inputLength;
    while (uint64_t(context->Buse) + remaining >= uint64_t(blockSize) + inputHoldBack) {
        uint32_t take = blockSize - context->Buse;
        memcpy(context->pending + context->Buse, input, take);
        input += take;
        remaining -= take;
        inputStep(context, context->pending, output);
        output += blockSize;
        context->Buse = 0;
    }
    memcpy(context->pending + context->Buse, input, remaining);
    context->Buse += remaining;
    return CKR_OK;
}

bool cipherFinalSettled(CipherContext* context, unsigned char* output, uint32_t* outputLength,
                        uint32_t* outputCode) {
    uint32_t blockSize = context->bufsize;
    *outputCode = CKR_OPERATION_NOT_INITIALIZED;
    if (blockSize == 0) return true;

    if (isUnpaddedMechanism(context->mechanism)) {
        if (context->Buse != 0) {
            *outputCode = CKR_DATA_LEN_RANGE;
            return true;
        }
        *outputLength = 0;
        cipherWipe(context);
        *outputCode = CKR_OK;
        return true;
    }
    if (!isPadMechanism(context->mechanism)) return true;

    if (output == nullptr) {
        *outputLength = blockSize;
        *outputCode = CKR_OK;
        return true;
    }
    if (*outputLength < blockSize) {
        *outputLength = blockSize;
        *outputCode = CKR_BUFFER_TOO_SMALL;
        return true;
    }
    *outputCode = CKR_OK;
    return false;
}

void cipherWipe(CipherContext* context) {
    wipeMemory(context, sizeof *context);
}

void xorBlock(const unsigned char* input, unsigned char* inout, uint32_t inputLength) {
    for (uint32_t index = 0; index < inputLength; ++index) inout[index] ^= input[index];
}
