// genRandom for the native test build, where the Windows system generator is
// not there: the host's random device stands in for it.
#include "QuillmarkUtil/core/randomId.h"

#include <cstdio>

bool genRandom(void* output, unsigned long inputLength) {
    FILE* source = fopen("/dev/urandom", "rb");
    if (source == nullptr) return false;
    size_t got = fread(output, 1, inputLength, source);
    fclose(source);
    return got == inputLength;
}
