// Failure lines of the AES-256-CBC text encryption (see aesCbcReport.h).
#include "QuillmarkUtil/crypto/aesCbcReport.h"
#include "QuillmarkUtil/core/log.h"

#include <cstdio>

const char aesCbcSourceName[] = "QuillmarkUtil/AES";

void reportCipherError(uint32_t inputCode, int inputLine) {
    char text[96];
    snprintf(text, sizeof text, "Error code %d = 0x%X at %d line in %s", static_cast<int>(inputCode),
             static_cast<unsigned>(inputCode), inputLine, aesCbcSourceName);
    logWarning("", text);
}
