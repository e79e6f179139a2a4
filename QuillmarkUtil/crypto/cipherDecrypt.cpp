// Decryption side of the cipher core. *_CBC_PAD rows hold the last whole block
// back until the final step, which deciphers it and checks its PKCS #7 padding;
// the padding bytes stay in the output behind the bytes produced.
#include "QuillmarkUtil/crypto/cipherCore.h"
#include "QuillmarkUtil/crypto/aes256.h"
#include "QuillmarkUtil/crypto/cipherShared.h"
#include "QuillmarkUtil/crypto/des.h"

#include <cstdio>
#include <cstring>

namespace {
void decipher(CipherContext* context, const unsigned char* input, unsigned char* output) {
    if (isDesMechanism(context->mechanism))
        des3Decrypt(context->keySchedule, context->scheduleWords, input, output);
    else
        aesDecryptBlock(context->keySchedule, context->scheduleWords, input, output);
}
}  // namespace

uint32_t cipherDecryptInit(CipherContext* context, uint32_t inputMechanism,
                           const unsigned char* inputKey, const unsigned char* inputIV) {
    return cipherSetupAes(context, inputMechanism, inputKey, inputIV, true);
}

void cipherDecryptBlock(CipherContext* context, const unsigned char* input, unsigned char* output) {
    uint32_t mechanism = context->mechanism;
    if (isEcbMechanism(mechanism)) {
        decipher(context, input, output);
    } else if (isCbcMechanism(mechanism)) {
        // Kept aside so that a caller deciphering in place still chains correctly.
        unsigned char cipherBlock[16];
        memcpy(cipherBlock, input, context->bufsize);
        decipher(context, input, output);
        xorBlock(context->chain, output, context->bufsize);
        memcpy(context->chain, cipherBlock, context->bufsize);
    }
}

uint32_t cipherDecryptUpdate(CipherContext* context, const unsigned char* input, uint32_t inputLength,
                             unsigned char* output, uint32_t* outputLength) {
    return cipherRunUpdate(context, input, inputLength, output, outputLength, context->holdBack,
                           cipherDecryptBlock);
}

uint32_t cipherDecryptFinal(CipherContext* context, unsigned char* output, uint32_t* outputLength) {
    uint32_t code = CKR_OK;
    if (cipherFinalSettled(context, output, outputLength, &code)) return code;
    uint32_t blockSize = context->bufsize;
    if (context->Buse != blockSize) {
        printf("p->Buse: %d\n", static_cast<int>(context->Buse));
        printf("bufsize: %d\n", static_cast<int>(blockSize));
        fflush(stdout);
        return CKR_ENCRYPTED_DATA_LEN_RANGE;
    }

    cipherDecryptBlock(context, context->pending, output);
    uint32_t padding = output[blockSize - 1];
    if (padding == 0 || padding > blockSize) return CKR_ENCRYPTED_DATA_INVALID;
    for (uint32_t index = blockSize - padding; index < blockSize; ++index)
        if (output[index] != padding) return CKR_ENCRYPTED_DATA_INVALID;
    *outputLength = blockSize - padding;
    cipherWipe(context);
    return CKR_OK;
}
