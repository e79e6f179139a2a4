// Text, memory and number tools over NUL-terminated UTF-8 texts. Platform-free.
// Every returned text is a fresh heap block (free()); arguments are never kept.
// conversionError is process-wide and unlocked: read it right after the
// conversion, on the same thread.
#include "QuillmarkUtil/core/textTools.h"
#include "QuillmarkUtil/core/boundedText.h"
#include "QuillmarkUtil/core/report.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

int32_t conversionError = 0;

namespace {
const int32_t notANumber = 61003;
const int32_t nullText = 61004;
const size_t appendRoom = 512;
}  // namespace

void copyString(char* output, size_t inputRoom, const char* inputSource) {
    boundedTextCopy(output, inputRoom, inputSource);
}

void copyAndFreeString(char* output, size_t inputRoom, char* inputSource) {
    if (!inputSource) return;
    boundedTextCopy(output, inputRoom, inputSource);
    // The source may be a secret: wipe it before the block goes back to the heap.
    volatile char* wipe = inputSource;
    while (*wipe) *wipe++ = '\0';
    free(inputSource);
}

void appendString(char* output, const char* inputSource) {
    boundedTextAppend(output, appendRoom, inputSource);
}

char* dupString(const char* input) {
    if (!input) return nullptr;
    size_t size = strlen(input) + 1;
    char* copy = static_cast<char*>(malloc(size));
    if (!copy) {
        QM_ALLOC_FAIL();
        return nullptr;
    }
    memcpy(copy, input, size);
    return copy;
}

void* allocZeroed(size_t inputSize) {
    if (inputSize == 0 || inputSize >= 0x80000000u) return nullptr;
    void* block = calloc(1, inputSize);
    if (!block) QM_ALLOC_FAIL();
    return block;
}

namespace {
int32_t readLong(const char* input, int base) {
    char* end = nullptr;
    errno = 0;
    long long value = strtoll(input, &end, base);
    if (end == input || errno == ERANGE || value < INT32_MIN || value > INT32_MAX) {
        conversionError = notANumber;
        return 0;
    }
    conversionError = 0;
    return static_cast<int32_t>(value);
}
}  // namespace

int32_t toLongDecimal(const char* input, bool inputCheckDigits) {
    conversionError = 0;
    if (!input) {
        conversionError = nullText;
        return 0;
    }
    if (inputCheckDigits) {
        for (const char* c = input; *c; ++c) {
            if ((*c < '0' || *c > '9') && !(c == input && *c == '-')) {
                conversionError = notANumber;
                return 0;
            }
        }
    }
    return readLong(input, 10);
}

int32_t toLongHex(const char* input) {
    conversionError = 0;
    if (!input) {
        conversionError = nullText;
        return 0;
    }
    return readLong(input, 16);
}

bool lastConversionFailed() { return conversionError == notANumber || conversionError == nullText; }

char* replaceAll(const char* input, const char* inputToken, const char* inputReplacement) {
    if (!input) return nullptr;
    const char* token = inputToken ? inputToken : "";
    const char* replacement = inputReplacement ? inputReplacement : "";
    size_t tokenLength = strlen(token);
    size_t replacementLength = strlen(replacement);
    size_t count = 0;
    if (tokenLength > 0)
        for (const char* at = strstr(input, token); at; at = strstr(at + tokenLength, token)) ++count;
    size_t size = strlen(input) + 1 + count * replacementLength - count * tokenLength;
    char* result = static_cast<char*>(allocZeroed(size));
    if (!result) return nullptr;
    char* out = result;
    const char* rest = input;
    for (size_t i = 0; i < count; ++i) {
        const char* at = strstr(rest, token);
        memcpy(out, rest, at - rest);
        out += at - rest;
        memcpy(out, replacement, replacementLength);
        out += replacementLength;
        rest = at + tokenLength;
    }
    strcpy(out, rest);
    return result;
}

char* substring(const char* input, size_t inputStart, size_t inputEnd) {
    if (!input || inputEnd < inputStart) return nullptr;
    size_t length = strlen(input);
    // Offsets past the text's end are clamped so no byte beyond the NUL is read.
    if (inputEnd > length) inputEnd = length;
    if (inputStart > inputEnd) inputStart = inputEnd;
    size_t count = inputEnd - inputStart;
    char* result = static_cast<char*>(malloc(count + 1));
    if (!result) {
        QM_ALLOC_FAIL();
        return nullptr;
    }
    memcpy(result, input + inputStart, count);
    result[count] = '\0';
    return result;
}

char* toLowerDup(const char* input) {
    if (!input) {
        QM_NULL_PARAM("input");
        return nullptr;
    }
    char* result = dupString(input);
    if (!result) return nullptr;
    for (char* c = result; *c; ++c)
        if (*c >= 'A' && *c <= 'Z') *c = static_cast<char>(*c - 'A' + 'a');
    return result;
}

int compareFoldedAscii(const char* inputA, const char* inputB) {
    const unsigned char* a = reinterpret_cast<const unsigned char*>(inputA ? inputA : "");
    const unsigned char* b = reinterpret_cast<const unsigned char*>(inputB ? inputB : "");
    for (;; a++, b++) {
        const unsigned char x = (*a >= 'A' && *a <= 'Z') ? *a + ('a' - 'A') : *a;
        const unsigned char y = (*b >= 'A' && *b <= 'Z') ? *b + ('a' - 'A') : *b;
        if (x != y) return x < y ? -1 : 1;
        if (x == 0) return 0;
    }
}

bool startsWith(const char* inputPrefix, const char* inputMainString) {
    if (!inputPrefix) return true;
    if (!inputMainString) {
        QM_NULL_PARAM("inputMainString");
        return false;
    }
    size_t prefixLength = strlen(inputPrefix);
    return strncmp(inputMainString, inputPrefix, prefixLength) == 0;
}

char* rightAlign16(const char* MainText) {
    if (!MainText) {
        QM_NULL_PARAM("MainText");
        return nullptr;
    }
    char* result = static_cast<char*>(allocZeroed(17));
    if (!result) return nullptr;
    memset(result, ' ', 16);
    // A longer text keeps its last 16 characters, so the field never overflows.
    size_t length = strlen(MainText);
    const char* tail = length > 16 ? MainText + (length - 16) : MainText;
    size_t used = length > 16 ? 16 : length;
    memcpy(result + 16 - used, tail, used);
    return result;
}

void splitString(const std::string& input, const std::string& inputDelimiter,
                 std::vector<std::string>& pieces) {
    if (inputDelimiter.empty()) {
        if (!input.empty()) pieces.push_back(input);
        return;
    }
    size_t start = 0;
    for (size_t at = input.find(inputDelimiter); at != std::string::npos;
         at = input.find(inputDelimiter, start)) {
        pieces.push_back(input.substr(start, at - start));
        start = at + inputDelimiter.size();
    }
    if (start < input.size()) pieces.push_back(input.substr(start));
}

char** splitText(const char* input, const char* inputDelimiter) {
    std::vector<std::string> pieces;
    if (input && *input && inputDelimiter && *inputDelimiter) {
        std::string text(input);
        std::string delimiter(inputDelimiter);
        splitString(text, delimiter, pieces);
        if (text.size() >= delimiter.size() &&
            text.compare(text.size() - delimiter.size(), delimiter.size(), delimiter) == 0)
            pieces.push_back("");
    }
    char** result = static_cast<char**>(calloc(pieces.size() + 1, sizeof(char*)));
    if (!result) {
        QM_ALLOC_FAIL();
        return nullptr;
    }
    for (size_t i = 0; i < pieces.size(); ++i) {
        result[i] = dupString(pieces[i].c_str());
        if (!result[i]) {
            freeTextArray(result);
            return nullptr;
        }
    }
    return result;
}

void freeTextArray(char** input) {
    if (!input) return;
    for (char** piece = input; *piece; ++piece) free(*piece);
    free(input);
}

unsigned char* hexToBytes(const char* input) {
    if (!input) {
        QM_NULL_PARAM("input");
        return nullptr;
    }
    size_t count = strlen(input) / 2;
    unsigned char* result = static_cast<unsigned char*>(allocZeroed(count + 1));
    if (!result) return nullptr;
    auto value = [](char c) -> unsigned {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return 0;
    };
    for (size_t i = 0; i < count; ++i)
        result[i] = static_cast<unsigned char>(value(input[2 * i]) * 16 + value(input[2 * i + 1]));
    return result;
}
