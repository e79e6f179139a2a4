// Version comparison: parts separated by "." or ",", blanks ignored; numeric
// parts compare as numbers ("0721" is 721), any other part byte by byte.
// Platform-free.
#include "QuillmarkUtil/core/textTools.h"
#include "QuillmarkUtil/core/log.h"
#include "QuillmarkUtil/core/report.h"

#include <cstdlib>
#include <cstring>

namespace {
const int versionEqual = 0;
const int versionLower = -1;
const int versionHigher = 1;
const int versionTextDiffers = 2;
const int versionPartCountDiffers = 3;
const int versionEmptyPart = 61005;
const int versionNoInput = 61001;

// The version cut to 511 characters, without blanks and with "," for ".", split.
char** versionParts(const char* version) {
    char buffer[512];
    copyString(buffer, sizeof buffer, version);
    char* out = buffer;
    for (const char* in = buffer; *in; ++in) {
        if (*in == ' ') continue;
        *out++ = *in == '.' ? ',' : *in;
    }
    *out = '\0';
    return splitText(buffer, ",");
}

size_t countOf(char** parts) {
    size_t count = 0;
    while (parts[count]) ++count;
    return count;
}

bool isNumber(const char* part, int32_t& value) {
    value = toLongDecimal(part, true);
    return !lastConversionFailed();
}

void logStringCompare(const char* partA, const char* partB) {
    logWarning("Version check: ", "String compare mode");
    logWarning(" - Version A: ", partA);
    logWarning(" - Version B: ", partB);
}

int compareParts(char** partsA, char** partsB) {
    size_t count = countOf(partsA);
    if (count != countOf(partsB)) return versionPartCountDiffers;
    for (size_t i = 0; i < count; ++i)
        if (!*partsA[i] || !*partsB[i]) return versionEmptyPart;
    for (size_t i = 0; i < count; ++i) {
        int32_t numberA;
        int32_t numberB;
        if (!isNumber(partsA[i], numberA)) {
            logStringCompare(partsA[i], partsB[i]);
            if (strcmp(partsA[i], partsB[i]) != 0) return versionTextDiffers;
            continue;
        }
        if (!isNumber(partsB[i], numberB)) {
            logStringCompare(partsA[i], partsB[i]);
            return versionTextDiffers;
        }
        if (numberA < numberB) return versionLower;
        if (numberA > numberB) return versionHigher;
    }
    return versionEqual;
}
}  // namespace

int compareVersion(const char* inputVersionA, const char* inputVersionB) {
    if (!inputVersionA || !inputVersionB) {
        if (!inputVersionA) QM_NULL_PARAM("inputVersionA");
        if (!inputVersionB) QM_NULL_PARAM("inputVersionB");
        return versionNoInput;
    }
    char** partsA = versionParts(inputVersionA);
    char** partsB = versionParts(inputVersionB);
    int result;
    if (!partsA || !partsB) {
        QM_ALLOC_FAIL();
        result = versionNoInput;
    } else {
        result = compareParts(partsA, partsB);
    }
    freeTextArray(partsA);
    freeTextArray(partsB);
    return result;
}
