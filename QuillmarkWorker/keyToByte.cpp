// Key file to byte-array text (see keyToByte.h).
#include "QuillmarkWorker/keyToByte.h"
#include "QuillmarkUtil/core/files.h"
#include "QuillmarkUtil/core/log.h"
#include "QuillmarkUtil/core/report.h"
#include "QuillmarkUtil/core/textTools.h"
#include "QuillmarkUtil/core/wideText.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

namespace {
const char switchText[] = "-KeyToByte ";

// Every byte as its unsigned value in upper-case hexadecimal without leading zeros.
std::string byteArrayText(const char* inputKeyName, const unsigned char* inputBytes, size_t inputLength) {
    std::string text;
    text.reserve(inputLength * 6 + 128);
    text += strstr(inputKeyName, "_RSA.") ? "byte RSAKey[] = { " : "byte ECKey[] = { ";
    char item[8];
    for (size_t index = 0; index < inputLength; ++index) {
        snprintf(item, sizeof item, index == 0 ? "0x%X" : ", 0x%X", static_cast<unsigned>(inputBytes[index]));
        text += item;
    }
    text += "};";
    return text;
}
}  // namespace

bool appendCertHeader(const char* inputText) {
    if (!inputText) {
        QM_NULL_PARAM("inputText");
        return false;
    }
    FILE* file = fopen("Cert.h", "ab");
    if (!file) {
        logError("Open Cert.h: ", "Fail");
        return false;
    }
    const size_t length = strlen(inputText);
    const bool written = fwrite(inputText, 1, length, file) == length;
    return fclose(file) == 0 && written;
}

void convertKeyToByte(const char* inputCommandLine) {
    logNormal("KeyToByte area", "");
    if (!inputCommandLine) {
        QM_NULL_PARAM("inputCommandLine");
        return;
    }
    char* fileName = replaceAll(inputCommandLine, switchText, "");
    if (!fileName) return;
    logNormal("FileName: ", fileName);
    char* key = nullptr;
    try {
        key = readTextFile(utf8ToWide(fileName).c_str());
        // No text for an empty file; an empty text for one whose first byte is NUL.
        if (key && key[0] != '\0') {
            const size_t length = strlen(key);
            appendCertHeader(byteArrayText(fileName, reinterpret_cast<const unsigned char*>(key), length).c_str());
        }
    } catch (const std::bad_alloc&) {
        QM_ALLOC_FAIL();
    }
    free(key);
    free(fileName);
}
