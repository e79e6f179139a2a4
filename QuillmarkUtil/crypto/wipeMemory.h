// Overwriting secrets before their memory is left or reused. Platform-free.
#pragma once
#include <cstddef>

// Sets every byte to zero through a volatile pointer, so the compiler cannot
// drop the stores even when the memory is never read again.
void wipeMemory(void* output, size_t inputLength);
