// Set-up of DES, triple DES and RC4 contexts. The AES-256 text encryption
// never uses these; they complete the mechanisms the core carries.
#include "QuillmarkUtil/crypto/cipherCore.h"
#include "QuillmarkUtil/crypto/cipherShared.h"
#include "QuillmarkUtil/crypto/des.h"
#include "QuillmarkUtil/crypto/rc4.h"

#include <cstring>

uint32_t cipherDesInit(CipherContext* context, uint32_t inputMechanism, const unsigned char* inputKey,
                       uint32_t inputKeyLength, const unsigned char* inputIV, bool inputDecrypt) {
    memset(context, 0, sizeof *context);
    if (!isDesMechanism(inputMechanism)) return CKR_MECHANISM_INVALID;
    if (inputKeyLength != 8 && inputKeyLength != 16 && inputKeyLength != 24) return CKR_KEY_SIZE_RANGE;

    context->mechanism = inputMechanism;
    context->bufsize = 8;
    if (inputDecrypt && isPadMechanism(inputMechanism)) context->holdBack = 1;
    // Keys 1 and 3 in the direction's own order, key 2 in the opposite one:
    // encrypt-decrypt-encrypt, and its mirror for decryption.
    uint32_t keys = inputKeyLength / 8;
    for (uint32_t key = 0; key < keys; ++key)
        desKeySchedule(context->keySchedule + 32 * key, inputKey + 8 * key, key == 1 ? !inputDecrypt : inputDecrypt);
    context->scheduleWords = 32 * keys;
    memcpy(context->chain, inputIV, 8);
    return CKR_OK;
}

uint32_t cipherRc4Init(CipherContext* context, const unsigned char* inputKey, uint32_t inputKeyLength) {
    memset(context, 0, sizeof *context);
    if (inputKeyLength == 0 || inputKeyLength > 256) return CKR_KEY_SIZE_RANGE;
    context->mechanism = CKM_RC4;
    context->bufsize = 1;
    rc4SetKey(context, inputKey, inputKeyLength);
    return CKR_OK;
}
