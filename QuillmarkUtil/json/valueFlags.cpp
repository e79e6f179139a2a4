// Decoding of a map value by its companion flags. Only the first set flag, in
// the order encrypt, asterisk, slash, Base64, is applied. A decoding that
// fails hands back the raw value after the allocation-failure report, so a
// lookup never fails because of a flag.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "QuillmarkUtil/core/base64.h"
#include "QuillmarkUtil/core/log.h"
#include "QuillmarkUtil/core/report.h"
#include "QuillmarkUtil/core/textTools.h"
#include "QuillmarkUtil/crypto/aesCbc.h"
#include "QuillmarkUtil/json/jsonFlags.h"
#include "QuillmarkUtil/json/jsonKeyOrder.h"
#include "QuillmarkUtil/json/jsonValue.h"

namespace {

const size_t aesKeyLength = 32;

// Wipes a block in a way the compiler cannot drop.
void wipe(void* inputBlock, size_t inputSize) {
    volatile unsigned char* bytes = static_cast<volatile unsigned char*>(inputBlock);
    for (size_t i = 0; i < inputSize; i++) bytes[i] = 0;
}

char* rawCopy(const char* inputValue) { return dupString(inputValue); }  // reports its own failure

char* decrypt(const QuillmarkJsonMap* map, const char* inputValue) {
    displayJsonMap(map);
    logNormal("find key: ", QUILLMARK_SHARE_SECRET_KEY);
    char* secret = BinarySearchQuillmarkJsonMap(map, 0, map->count - 1, QUILLMARK_SHARE_SECRET_KEY);
    if (secret == nullptr) {
        QM_ALLOC_FAIL();
        return rawCopy(inputValue);
    }
    // A secret shorter than the key is padded with zero bytes, never over-read.
    unsigned char key[aesKeyLength] = {0};
    const size_t secretLength = strlen(secret);
    memcpy(key, secret, secretLength < aesKeyLength ? secretLength : aesKeyLength);
    wipe(secret, secretLength);
    free(secret);

    unsigned char* cipherBytes = hexToBytes(inputValue);
    char* plain = nullptr;
    if (cipherBytes != nullptr) {
        unsigned char iv[16];
        buildFlaggedValueIv(iv);
        int32_t plainLength = 0;
        plain = reinterpret_cast<char*>(aesCbcDecrypt(
            cipherBytes, static_cast<uint32_t>(strlen(inputValue) / 2), key, iv, &plainLength));
        free(cipherBytes);
    }
    wipe(key, sizeof key);
    if (plain == nullptr) {
        QM_ALLOC_FAIL();
        return rawCopy(inputValue);
    }
    return plain;
}

}  // namespace

void buildFlaggedValueIv(unsigned char outputIv[16]) {
    const uint32_t words[4] = {0x3A7C91E4u, 0x5D08B26Fu, 0xC4E1173Au, 0x96F25B0Du};
    for (int i = 0; i < 4; i++) {
        outputIv[4 * i] = static_cast<unsigned char>(words[i] >> 24);
        outputIv[4 * i + 1] = static_cast<unsigned char>(words[i] >> 16);
        outputIv[4 * i + 2] = static_cast<unsigned char>(words[i] >> 8);
        outputIv[4 * i + 3] = static_cast<unsigned char>(words[i]);
    }
}

bool isJsonFlagSet(const QuillmarkJsonMap* inputQuillmarkJson, const char* inputKey,
                   const char* inputPattern) {
    char flagKey[512];
    const int length = snprintf(flagKey, sizeof flagKey, inputPattern, inputKey);
    // A key too long for the flag's name has no flag; a cut name could be another key's.
    if (length < 0 || static_cast<size_t>(length) >= sizeof flagKey) return false;
    char* flag = BinarySearchQuillmarkJsonMap(inputQuillmarkJson, 0, inputQuillmarkJson->count - 1, flagKey);
    const bool set = isTrueText(flag);
    free(flag);
    return set;
}

char* decodeFlaggedValue(const QuillmarkJsonMap* inputQuillmarkJson, const char* inputKey,
                         const char* inputValue) {
    if (inputQuillmarkJson == nullptr) {
        QM_NULL_PARAM("inputQuillmarkJson");
        return rawCopy(inputValue);
    }
    if (inputKey == nullptr) {
        QM_NULL_PARAM("inputKey");
        return rawCopy(inputValue);
    }
    if (inputValue == nullptr) {
        QM_NULL_PARAM("inputValue");
        return nullptr;
    }
    if (isJsonFlagSet(inputQuillmarkJson, inputKey, "%s_QuillmarkEncryptFlag"))
        return decrypt(inputQuillmarkJson, inputValue);

    char* decoded;
    if (isJsonFlagSet(inputQuillmarkJson, inputKey, "%s_QuillmarkFlag"))
        decoded = replaceAll(inputValue, "*", "\\");
    else if (isJsonFlagSet(inputQuillmarkJson, inputKey, "%s_QuillmarkSlashFlag"))
        decoded = replaceAll(inputValue, "==QuillmarkSlash==", "\\");
    else if (isJsonFlagSet(inputQuillmarkJson, inputKey, "%s_QuillmarkBase64Flag"))
        decoded = base64DecodeEscaped(inputValue);
    else
        return rawCopy(inputValue);
    if (decoded == nullptr) {
        QM_ALLOC_FAIL();
        return rawCopy(inputValue);
    }
    return decoded;
}
