// Encryption side of the cipher core: set-up, update, final step with PKCS #7
// padding for the *_CBC_PAD rows, and the block step.
#include "QuillmarkUtil/crypto/cipherCore.h"
#include "QuillmarkUtil/crypto/aes256.h"
#include "QuillmarkUtil/crypto/cipherShared.h"
#include "QuillmarkUtil/crypto/des.h"

#include <cstring>

namespace {
void encipher(CipherContext* context, const unsigned char* input, unsigned char* output) {
    if (isDesMechanism(context->mechanism))
        des3Encrypt(context->keySchedule, context->scheduleWords, input, output);
    else
        aesEncryptBlock(context->keySchedule, context->scheduleWords, input, output);
}
}  // namespace

uint32_t cipherEncryptInit(CipherContext* context, uint32_t inputMechanism,
                           const unsigned char* inputKey, const unsigned char* inputIV) {
    return cipherSetupAes(context, inputMechanism, inputKey, inputIV, false);
}

void cipherEncryptBlock(CipherContext* context, const unsigned char* input, unsigned char* output) {
    uint32_t mechanism = context->mechanism;
    if (isEcbMechanism(mechanism)) {
        encipher(context, input, output);
    } else if (isCbcMechanism(mechanism)) {
        xorBlock(input, context->chain, context->bufsize);
        encipher(context, context->chain, output);
        memcpy(context->chain, output, context->bufsize);
    } else if (isMacMechanism(mechanism)) {
        xorBlock(input, context->chain, context->bufsize);
        encipher(context, context->chain, context->chain);
    }
}

uint32_t cipherEncryptUpdate(CipherContext* context, const unsigned char* input, uint32_t inputLength,
                             unsigned char* output, uint32_t* outputLength) {
    return cipherRunUpdate(context, input, inputLength, output, outputLength, 0, cipherEncryptBlock);
}

uint32_t cipherEncryptFinal(CipherContext* context, unsigned char* output, uint32_t* outputLength) {
    uint32_t code = CKR_OK;
    if (cipherFinalSettled(context, output, outputLength, &code)) return code;
    uint32_t blockSize = context->bufsize;
    // A whole block of padding when nothing is pending, so the padding is
    // always there to be removed.
    uint32_t padding = blockSize - context->Buse;
    memset(context->pending + context->Buse, static_cast<int>(padding), padding);
    cipherEncryptBlock(context, context->pending, output);
    *outputLength = blockSize;
    cipherWipe(context);
    return CKR_OK;
}
