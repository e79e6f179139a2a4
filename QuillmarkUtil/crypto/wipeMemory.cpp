// Wipe that survives dead-store elimination (see wipeMemory.h).
#include "QuillmarkUtil/crypto/wipeMemory.h"

void wipeMemory(void* output, size_t inputLength) {
    volatile unsigned char* bytes = static_cast<volatile unsigned char*>(output);
    for (size_t index = 0; index < inputLength; ++index) bytes[index] = 0;
}
