// Opens a file named by a UTF-8 path with the C library, on Windows through
// the wide-path call so names outside the ANSI code page work. Platform-free.
#pragma once
#include <cstdio>

FILE* openUtf8File(const char* inputPath, const char* inputMode);
