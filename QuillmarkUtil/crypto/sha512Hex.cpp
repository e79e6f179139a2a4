// SHA-512 of a NUL-terminated text in upper-case hex, as the IPC layer sends
// and compares it. The working context is wiped before the function returns.
#include "QuillmarkUtil/crypto/sha512.h"
#include "QuillmarkUtil/crypto/wipeMemory.h"
#include "QuillmarkUtil/core/textTools.h"

#include <cstring>

char* sha512Hex(const char* input) {
    if (input == nullptr) return nullptr;

    Sha512Context context;
    memset(&context, 0, sizeof context);
    unsigned char digest[64];
    sha512Init(&context);
    sha512Update(&context, reinterpret_cast<const unsigned char*>(input), strlen(input));
    sha512Final(&context, digest);
    wipeMemory(&context, sizeof context);
    return digestToHex(digest);
}

char* digestToHex(const unsigned char* inputDigest) {
    if (inputDigest == nullptr) return nullptr;

    static const char hexDigits[] = "0123456789ABCDEF";
    char text[129];
    for (int index = 0; index < 64; ++index) {
        text[2 * index] = hexDigits[inputDigest[index] >> 4];
        text[2 * index + 1] = hexDigits[inputDigest[index] & 0x0F];
    }
    text[128] = '\0';
    return dupString(text);
}
