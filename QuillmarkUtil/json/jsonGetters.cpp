// Typed getters: lookup, flag decoding, then text, number or truth value.
// A missing key is not an error: NULL, 0 or false.
#include <climits>
#include <cstdlib>

#include "QuillmarkUtil/core/report.h"
#include "QuillmarkUtil/json/jsonKeyOrder.h"
#include "QuillmarkUtil/json/jsonValue.h"

namespace {
// NULL for a missing key or NULL arguments (the latter reported).
char* decodedValue(const QuillmarkJsonMap* map, const char* key) {
    if (map == nullptr) {
        QM_NULL_PARAM("inputQuillmarkJson");
        return nullptr;
    }
    if (key == nullptr) {
        QM_NULL_PARAM("inputKey");
        return nullptr;
    }
    char* raw = BinarySearchQuillmarkJsonMap(map, 0, map->count - 1, key);
    if (raw == nullptr) return nullptr;
    // NULL only when its copy could not be allocated, which the copy reported.
    char* decoded = decodeFlaggedValue(map, key, raw);
    free(raw);
    return decoded;
}

// atoi's reading (blanks, sign, leading digits) without its overflow: out of
// range numbers are clamped.
int32_t leadingNumber(const char* text) {
    const long long number = strtoll(text, nullptr, 10);
    if (number > INT32_MAX) return INT32_MAX;
    if (number < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(number);
}
}  // namespace

char* getJsonValue(const QuillmarkJsonMap* inputQuillmarkJson, const char* inputKey) {
    return decodedValue(inputQuillmarkJson, inputKey);
}

int32_t getJsonInt(const QuillmarkJsonMap* inputQuillmarkJson, const char* inputKey) {
    char* value = decodedValue(inputQuillmarkJson, inputKey);
    if (value == nullptr) return 0;
    int32_t result;
    if (compareFoldedAscii(value, "true") == 0)
        result = 1;
    else if (compareFoldedAscii(value, "false") == 0)
        result = 0;
    else
        result = leadingNumber(value);
    free(value);
    return result;
}

bool getJsonBool(const QuillmarkJsonMap* inputQuillmarkJson, const char* inputKey) {
    char* value = decodedValue(inputQuillmarkJson, inputKey);
    const bool result = isTrueText(value);
    free(value);
    return result;
}
