// AES-256-CBC encryption of a text under the process-wide key and IV: the
// plain text is "QuillmarkAESCBC", the text and its NUL, padded to whole
// blocks (PKCS #7). Only the signing service encrypts; the key and IV live here.
#include "QuillmarkUtil/crypto/aesCbc.h"
#include "QuillmarkUtil/crypto/aesCbcReport.h"
#include "QuillmarkUtil/crypto/cipherCore.h"
#include "QuillmarkUtil/core/report.h"
#include "QuillmarkUtil/core/textTools.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

unsigned char aesCbcKey[32];
unsigned char aesCbcIv[32];

unsigned char* aesCbcEncrypt(const char* inputText, int32_t* outputLength) {
    if (inputText == nullptr) {
        reportNullParameter("inputText", aesCbcSourceName, __LINE__);
        return nullptr;
    }

    size_t workSize = strlen(inputText) + 16;  // prefix, text and NUL exactly
    char* plain = static_cast<char*>(allocZeroed(workSize));
    if (plain == nullptr) {
        reportAllocationFailure(aesCbcSourceName, __LINE__);
        return nullptr;
    }
    snprintf(plain, workSize, "QuillmarkAESCBC%s", inputText);
    uint32_t plainLength = static_cast<uint32_t>(strlen(plain)) + 1;

    uint32_t cipherLength = 16 * (plainLength / 16 + 1);
    unsigned char* cipher = static_cast<unsigned char*>(allocZeroed(cipherLength));
    if (cipher == nullptr) {
        reportAllocationFailure(aesCbcSourceName, __LINE__);
        free(plain);
        return nullptr;
    }

    CipherContext context;
    uint32_t result = cipherEncryptInit(&context, CKM_AES_CBC_PAD, aesCbcKey, aesCbcIv);
    if (result != CKR_OK) {
        reportCipherError(result, __LINE__);
        free(plain);
        free(cipher);
        return nullptr;
    }
    uint32_t produced = cipherLength;
    result = cipherEncryptUpdate(&context, reinterpret_cast<unsigned char*>(plain), plainLength, cipher, &produced);
    if (result != CKR_OK) {
        reportCipherError(result, __LINE__);
        free(plain);
        free(cipher);
        return nullptr;
    }
    uint32_t last = cipherLength - produced;
    result = cipherEncryptFinal(&context, cipher + produced, &last);
    if (result != CKR_OK) {
        reportCipherError(result, __LINE__);
        free(plain);
        free(cipher);
        return nullptr;
    }

    if (outputLength != nullptr) *outputLength = static_cast<int32_t>(produced + last);
    free(plain);
    return cipher;
}
