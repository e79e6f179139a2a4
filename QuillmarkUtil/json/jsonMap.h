// The flat JSON map: one fixed block of 128 key/value entries sorted by key
// (A-Z folded to a-z), a copy of the text it was parsed from and the count.
//
// The block crosses the boundary between the service and the adapter DLL by
// pointer, so its 32-bit layout is an ABI and must not change: entries at 0
// (16 bytes each), jsonText at 2048, count at 2052, 2056 bytes in all.
// A map owns its key and value texts and jsonText; it is released only by the
// program that built it. Every text a function here returns is a new heap
// block the caller releases with free(). A map is used by one thread at a time;
// jsmnParseStatic and getFlatJsonValue share process-wide state and must not
// run on two threads at once.
#pragma once
#include <cstddef>
#include <cstdint>

#define JSON_MAP_CAPACITY 128
#define JSMN_TOKEN_COUNT 257
#define JSMN_STATIC_TOKEN_COUNT 64
#define JSON_KEY_NOT_FOUND 61016

struct JsonMapEntry {
    char* key;               // exactly as in the JSON text, not unescaped
    char* value;             // unescaped value text; NULL marks a binary entry
    unsigned char* binary;   // bytes of a binary entry (never freed by the map)
    uint32_t binaryLen;
};

struct QuillmarkJsonMap {
    JsonMapEntry entries[JSON_MAP_CAPACITY];  // 0..count-1 in use, sorted
    char* jsonText;                           // NULL in a map built empty
    int32_t count;
};

#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(sizeof(JsonMapEntry) == 16, "JsonMapEntry is 16 bytes in the 32-bit ABI");
static_assert(offsetof(JsonMapEntry, value) == 4, "JsonMapEntry layout");
static_assert(offsetof(JsonMapEntry, binary) == 8, "JsonMapEntry layout");
static_assert(offsetof(JsonMapEntry, binaryLen) == 12, "JsonMapEntry layout");
static_assert(offsetof(QuillmarkJsonMap, jsonText) == 2048, "QuillmarkJsonMap layout");
static_assert(offsetof(QuillmarkJsonMap, count) == 2052, "QuillmarkJsonMap layout");
static_assert(sizeof(QuillmarkJsonMap) == 2056, "QuillmarkJsonMap is 2056 bytes in the 32-bit ABI");
#endif

// Tokenizer (non-strict jsmn).
enum JsmnType { JSMN_OBJECT = 1, JSMN_ARRAY = 2, JSMN_STRING = 3, JSMN_PRIMITIVE = 4 };
enum JsmnError { JSMN_ERROR_NOMEM = -1, JSMN_ERROR_INVAL = -2, JSMN_ERROR_PART = -3 };

struct JsmnToken {
    int32_t type;   // JsmnType
    int32_t start;  // first character (inside the quotes for a string)
    int32_t end;    // one past the last character; -1 while a container is open
    int32_t size;   // direct children
};

struct JsmnParser {
    uint32_t pos;
    uint32_t nextToken;
    int32_t parentToken;
};

// A fresh parser: {0, 0, -1}.
void jsmnInit(JsmnParser* outputParser);
// Tokenises at most inputLength bytes into JSMN_TOKEN_COUNT tokens: the number
// of tokens, or JSMN_ERROR_NOMEM / JSMN_ERROR_INVAL / JSMN_ERROR_PART.
int jsmnParse(JsmnParser* inputParser, const char* inputText, size_t inputLength,
              JsmnToken* outputTokens);
// The same over the process-wide parser and its 64 tokens; the caller resets
// jsmnStaticParser with jsmnInit before each use.
extern JsmnParser jsmnStaticParser;
extern JsmnToken jsmnStaticTokens[JSMN_STATIC_TOKEN_COUNT];
int jsmnParseStatic(const char* inputText, size_t inputLength);

// Parses a flat JSON object; NULL when it does not tokenise into two tokens or
// more, or holds more than 128 pairs.
QuillmarkJsonMap* parseJsonMap(const char* inputJsonStr);
// Orders entries by key with A-Z folded; -1, 0, 1, or 100 for a NULL entry.
int compareJsonEntry(const JsonMapEntry* inputA, const JsonMapEntry* inputB);

// Key-check mode of the adapter: while jsonKeyCheckMode is 1, a lookup that
// finds nothing logs "Json map key not found: " and sets jsonKeyCheckError to
// 61016, unless the key contains "Quillmark" or "topui".
extern uint8_t jsonKeyCheckMode;
extern int32_t jsonKeyCheckError;

// Copy of the value (or of the binary bytes) of the key, case ignored, found
// between entries inputLow and inputHigh inclusive; callers pass 0, count-1.
char* BinarySearchQuillmarkJsonMap(const QuillmarkJsonMap* inputQuillmarkJson, int inputLow,
                                   int inputHigh, const char* inputKey);

// Replaces the value of the key (case ignored) or adds the pair; always 0.
// A NULL value is kept as NULL and left out by the serialiser. A full map
// refuses a new key (warning "Json map full: ").
int setJsonValue(QuillmarkJsonMap* inputQuillmarkJson, const char* Key, const char* inputValue);
// Sets "result" to the decimal text of the number.
void setJsonResult(QuillmarkJsonMap* inputQuillmarkJson, int32_t inputResult);

// The service's answer map; serializeJsonMap writes this one.
extern QuillmarkJsonMap* responseJsonMap;
// {"k": "<Base64>", "k2": "<Base64>"} of responseJsonMap in entry order,
// NULL values left out, "{}" when none is left.
char* serializeJsonMap();

// Releases the map and sets *inputHolder to NULL; a NULL map does nothing.
void freeJsonMap(QuillmarkJsonMap** inputHolder);

// The value of a key (case ignored) read straight out of a flat JSON text with
// jsmnParseStatic; backslash-quote is unescaped. NULL when missing.
char* getFlatJsonValue(const char* inputJSONObj, const char* inputKey);
