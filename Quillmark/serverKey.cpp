// getKey: key source -> AES key bytes -> the enciphered copy for this Windows
// -> PEM text. The hex key and the key bytes are wiped before they are
// released; only the returned text outlives the call.
#include "Quillmark/serverKey.h"
#include "Quillmark/serverKeyData.h"
#include "QuillmarkUtil/core/report.h"
#include "QuillmarkUtil/core/textTools.h"
#include "QuillmarkUtil/crypto/aesCbc.h"
#include "QuillmarkUtil/crypto/wipeMemory.h"
#include "QuillmarkUtil/os/osVersion.h"

#include <cstdio>
#include <cstring>

namespace {

void releaseRows(uint16_t** rows) {
    if (rows == nullptr) return;
    for (int row = 0; row < keySourceRowCount; ++row) {
        if (rows[row]) {
            wipeMemory(rows[row], keySourceRowCount * sizeof(uint16_t));
            free(rows[row]);
        }
    }
    free(rows);
}

// The stored table as the key source takes it: nine heap rows of nine.
char* keyHexFromStoredInput() {
    uint16_t** rows = static_cast<uint16_t**>(calloc(keySourceRowCount, sizeof(uint16_t*)));
    bool complete = rows != nullptr;
    for (int row = 0; complete && row < keySourceRowCount; ++row) {
        rows[row] = static_cast<uint16_t*>(malloc(keySourceRowCount * sizeof(uint16_t)));
        if (rows[row] == nullptr) {
            complete = false;
            break;
        }
        memcpy(rows[row], keySourceTable + row * keySourceRowCount, keySourceRowCount * sizeof(uint16_t));
    }
    char* hex = nullptr;
    if (complete) {
        hex = deriveKeyHex(rows, keySourceRowCount, keySourceSeed);
    } else {
        printf("Memory allocation fail\n");
    }
    releaseRows(rows);
    return hex;
}

}  // namespace

char* decipherServerKey(uint32_t inputOsFlags) {
    char* hex = keyHexFromStoredInput();
    if (hex == nullptr) {
        QM_ALLOC_FAIL();
        return nullptr;
    }
    char* keyText = nullptr;
    unsigned char* keyBytes = hexToBytes(hex);
    if (keyBytes == nullptr) {
        QM_ALLOC_FAIL();
    } else {
        const bool oldWindows = inputOsFlags == 0 || (inputOsFlags & osWindowsXP) != 0;
        int32_t length = 0;
        keyText = reinterpret_cast<char*>(
            oldWindows ? aesCbcDecrypt(serverKeyOldWindows, serverKeyOldWindowsLength, keyBytes, serverKeyIv, &length)
                       : aesCbcDecrypt(serverKeyCurrentWindows, serverKeyCurrentWindowsLength, keyBytes,
                                       serverKeyIv, &length));
        if (keyText == nullptr) QM_ALLOC_FAIL();
        wipeMemory(keyBytes, strlen(hex) / 2);
        free(keyBytes);
    }
    wipeKeyText(&hex);
    free(hex);
    return keyText;
}

char* getKey() { return decipherServerKey(getOSVersionFlags()); }
