// AES-256-CBC decryption under the caller's key and IV. The padding is checked;
// a plain text that starts with "QuillmarkAESCBC" comes back without the prefix,
// and the buffer that held it is overwritten before it is freed.
#include "QuillmarkUtil/crypto/aesCbc.h"
#include "QuillmarkUtil/crypto/aesCbcReport.h"
#include "QuillmarkUtil/crypto/cipherCore.h"
#include "QuillmarkUtil/crypto/wipeMemory.h"
#include "QuillmarkUtil/core/log.h"
#include "QuillmarkUtil/core/randomId.h"
#include "QuillmarkUtil/core/report.h"
#include "QuillmarkUtil/core/textTools.h"

#include <cstdlib>
#include <cstring>

namespace {
const char prefix[] = "QuillmarkAESCBC";
const size_t prefixLength = sizeof prefix - 1;
}  // namespace

unsigned char* aesCbcDecrypt(const unsigned char* inputText, uint32_t inputLength,
                             const unsigned char* inputKey, const unsigned char* inputIV,
                             int32_t* outputLength) {
    if (inputText == nullptr) {
        reportNullParameter("inputText", aesCbcSourceName, __LINE__);
        return nullptr;
    }
    if (inputKey == nullptr) {
        reportNullParameter("inputKey", aesCbcSourceName, __LINE__);
        return nullptr;
    }
    if (inputIV == nullptr) {
        reportNullParameter("inputIV", aesCbcSourceName, __LINE__);
        return nullptr;
    }

    // One byte more than the cipher text: the result always ends in a zero byte.
    size_t resultSize = size_t(inputLength) + 1;
    unsigned char* result = static_cast<unsigned char*>(allocZeroed(resultSize));
    if (result == nullptr) {
        reportAllocationFailure(aesCbcSourceName, __LINE__);
        return nullptr;
    }

    CipherContext context;
    uint32_t code = cipherDecryptInit(&context, CKM_AES_CBC_PAD, inputKey, inputIV);
    if (code != CKR_OK) {
        reportCipherError(code, __LINE__);
        free(result);
        return nullptr;
    }
    uint32_t produced = inputLength + 1;
    code = cipherDecryptUpdate(&context, inputText, inputLength, result, &produced);
    if (code != CKR_OK) {
        reportCipherError(code, __LINE__);
        free(result);
        return nullptr;
    }
    uint32_t last = inputLength + 1 - produced;
    code = cipherDecryptFinal(&context, result + produced, &last);
    if (code != CKR_OK) {
        reportCipherError(code, __LINE__);
        free(result);
        return nullptr;
    }
    uint32_t plainLength = produced + last;
    if (outputLength != nullptr) *outputLength = static_cast<int32_t>(plainLength);

    const char* text = reinterpret_cast<const char*>(result);
    if (plainLength < prefixLength || strncmp(text, prefix, prefixLength) != 0) return result;

    logNormal("AES: ", "Remove prefix");
    // The text ends at its NUL, or at the end of the plain text when the
    // producer sent none; padding bytes are never part of it.
    size_t textLength = strnlen(text + prefixLength, plainLength - prefixLength);
    char* stripped = static_cast<char*>(allocZeroed(textLength + 1));
    if (stripped == nullptr) {
        reportAllocationFailure(aesCbcSourceName, __LINE__);
        return result;
    }
    memcpy(stripped, text + prefixLength, textLength);
    if (!genRandom(result, static_cast<unsigned long>(resultSize))) wipeMemory(result, resultSize);
    free(result);
    return reinterpret_cast<unsigned char*>(stripped);
}
