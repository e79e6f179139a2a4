// Text, memory, number and version tools. Platform-free.
// Returned texts and blocks are heap blocks the caller releases with free();
// no tool keeps or frees its arguments unless its name says so.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Set by toLongDecimal and toLongHex: 0, 61003 (not a number) or 61004 (NULL).
extern int32_t conversionError;

// Bounded copies: at most room-1 elements, always terminated at room-1.
void copyString(char* output, size_t inputRoom, const char* inputSource);
void copyAndFreeString(char* output, size_t inputRoom, char* inputSource);
void appendString(char* output, const char* inputSource);  // output holds 512

char* dupString(const char* input);
void* allocZeroed(size_t inputSize);

int32_t toLongDecimal(const char* input, bool inputCheckDigits);
int32_t toLongHex(const char* input);
bool lastConversionFailed();

char* replaceAll(const char* input, const char* inputToken, const char* inputReplacement);
char* substring(const char* input, size_t inputStart, size_t inputEnd);
char* toLowerDup(const char* input);
bool startsWith(const char* inputPrefix, const char* inputMainString);
// Order of two texts as unsigned bytes with only A-Z folded to a-z, so it does
// not depend on a locale; a shorter text comes before its longer ones and NULL
// orders as "". -1, 0 or 1.
int compareFoldedAscii(const char* inputA, const char* inputB);
char* rightAlign16(const char* MainText);
void splitString(const std::string& input, const std::string& inputDelimiter,
                 std::vector<std::string>& pieces);
// NULL-terminated array of heap texts; release it with freeTextArray.
char** splitText(const char* input, const char* inputDelimiter);
void freeTextArray(char** input);

int compareVersion(const char* inputVersionA, const char* inputVersionB);

// Hex: byte i from characters 2i and 2i+1, followed by a zero byte.
unsigned char* hexToBytes(const char* input);
