// Base64 of RFC 4648 (standard alphabet, "=" padding) and the decoder of the
// request body's form, where "+", "/" and "=" may arrive percent-escaped.
// Platform-free. The decoder stops at the first byte outside the alphabet, so
// padding and anything after it are ignored.
#include "QuillmarkUtil/core/base64.h"
#include "QuillmarkUtil/core/report.h"
#include "QuillmarkUtil/core/textTools.h"

#include <cstdlib>
#include <cstring>

namespace {
const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int alphabetValue(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}
}  // namespace

int base64EncodeInto(char* output, const unsigned char* inputData, int inputLength) {
    char* out = output;
    int i = 0;
    for (; i + 2 < inputLength; i += 3) {
        unsigned group = (inputData[i] << 16) | (inputData[i + 1] << 8) | inputData[i + 2];
        *out++ = alphabet[(group >> 18) & 63];
        *out++ = alphabet[(group >> 12) & 63];
        *out++ = alphabet[(group >> 6) & 63];
        *out++ = alphabet[group & 63];
    }
    if (i < inputLength) {
        unsigned group = inputData[i] << 16;
        if (i + 1 < inputLength) group |= inputData[i + 1] << 8;
        *out++ = alphabet[(group >> 18) & 63];
        *out++ = alphabet[(group >> 12) & 63];
        *out++ = i + 1 < inputLength ? alphabet[(group >> 6) & 63] : '=';
        *out++ = '=';
    }
    *out++ = '\0';
    return static_cast<int>(out - output);
}

char* base64Encode(const char* input) {
    if (!input) {
        QM_NULL_PARAM("input");
        return nullptr;
    }
    size_t length = strlen(input);
    // allocZeroed refuses 0 bytes, and its size limit keeps the int length valid.
    char* output = static_cast<char*>(allocZeroed(((length + 2) / 3) * 4 + 2));
    if (!output) return nullptr;  // allocZeroed has reported it
    base64EncodeInto(output, reinterpret_cast<const unsigned char*>(input), static_cast<int>(length));
    return output;
}

char* base64DecodeEscaped(const char* input) {
    if (!input) return nullptr;
    char* plus = replaceAll(input, "%2B", "+");
    char* slash = replaceAll(plus, "%2F", "/");
    char* text = replaceAll(slash, "%3D", "=");
    free(plus);
    free(slash);
    if (!text) return nullptr;

    size_t count = 0;
    while (alphabetValue(static_cast<unsigned char>(text[count])) >= 0) ++count;
    unsigned char* output = static_cast<unsigned char*>(allocZeroed(((count + 3) / 4) * 3 + 2));
    if (!output) {  // allocZeroed has reported it
        free(text);
        return nullptr;
    }
    const unsigned char* in = reinterpret_cast<const unsigned char*>(text);
    unsigned char* out = output;
    size_t left = count;
    while (left > 4) {
        unsigned group = (alphabetValue(in[0]) << 18) | (alphabetValue(in[1]) << 12) |
                         (alphabetValue(in[2]) << 6) | alphabetValue(in[3]);
        *out++ = static_cast<unsigned char>(group >> 16);
        *out++ = static_cast<unsigned char>(group >> 8);
        *out++ = static_cast<unsigned char>(group);
        in += 4;
        left -= 4;
    }
    if (left >= 2) {
        unsigned group = (alphabetValue(in[0]) << 18) | (alphabetValue(in[1]) << 12);
        if (left >= 3) group |= alphabetValue(in[2]) << 6;
        if (left == 4) group |= alphabetValue(in[3]);
        *out++ = static_cast<unsigned char>(group >> 16);
        if (left >= 3) *out++ = static_cast<unsigned char>(group >> 8);
        if (left == 4) *out++ = static_cast<unsigned char>(group);
    }
    free(text);
    return reinterpret_cast<char*>(output);
}
