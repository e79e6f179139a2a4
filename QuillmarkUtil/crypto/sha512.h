// SHA-512 of a text as 128 upper-case hex characters. Platform-free.
#pragma once

char* sha512Hex(const char* input);
char* digestToHex(const unsigned char* inputDigest);
