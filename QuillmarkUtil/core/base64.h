// Base64 of RFC 4648 with "=" padding, and the request body's escaped form.
// Platform-free.
#pragma once

int base64EncodeInto(char* output, const unsigned char* inputData, int inputLength);
char* base64Encode(const char* input);
// Undoes "%2B", "%2F" and "%3D", then decodes up to the first non-alphabet
// character; the bytes are followed by a zero byte.
char* base64DecodeEscaped(const char* input);
