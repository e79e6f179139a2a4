// RC4 keystream over the permutation kept in a cipher context (see rc4.h).
#include "QuillmarkUtil/crypto/rc4.h"

#include <cstring>

namespace {
unsigned char* permutationOf(CipherContext* context) {
    return reinterpret_cast<unsigned char*>(context->keySchedule);
}
}  // namespace

void rc4SetKey(CipherContext* context, const unsigned char* inputKey, uint32_t inputKeyLength) {
    unsigned char* s = permutationOf(context);
    for (int index = 0; index < 256; ++index) s[index] = static_cast<unsigned char>(index);
    unsigned char j = 0;
    for (int index = 0; index < 256; ++index) {
        j = static_cast<unsigned char>(j + s[index] + inputKey[index % inputKeyLength]);
        unsigned char swap = s[index];
        s[index] = s[j];
        s[j] = swap;
    }
    s[256] = 0;
    s[257] = 0;
}

void rc4Crypt(CipherContext* context, const unsigned char* input, uint32_t inputLength,
              unsigned char* output) {
    unsigned char* s = permutationOf(context);
    if (output != input) memmove(output, input, inputLength);
    unsigned char i = s[256], j = s[257];
    for (uint32_t index = 0; index < inputLength; ++index) {
        i = static_cast<unsigned char>(i + 1);
        j = static_cast<unsigned char>(j + s[i]);
        unsigned char swap = s[i];
        s[i] = s[j];
        s[j] = swap;
        output[index] ^= s[static_cast<unsigned char>(s[i] + s[j])];
    }
    s[256] = i;
    s[257] = j;
}
