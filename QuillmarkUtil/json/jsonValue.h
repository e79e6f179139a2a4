// Value flags, typed getters and the parameter display over a QuillmarkJsonMap.
//
// For a value under key K the map may say how it is coded with companion keys
// whose value is "true" (case ignored): "K_QuillmarkEncryptFlag" (hex of
// AES-256-CBC bytes under the first 32 bytes of "Quillmark_share_secret"),
// "K_QuillmarkFlag" ("*" stands for a backslash), "K_QuillmarkSlashFlag"
// ("==QuillmarkSlash==" stands for a backslash), "K_QuillmarkBase64Flag";
// only the first set one applies. "K_QuillmarkHide" masks K in the display.
// A decoding that fails hands back the raw value. Returned texts are released
// with free().
#pragma once
#include <cstdint>

#include "QuillmarkUtil/json/jsonMap.h"

#define QUILLMARK_SHARE_SECRET_KEY "Quillmark_share_secret"

// The fixed IV of encrypted values; pages that encrypt must use the same.
void buildFlaggedValueIv(unsigned char outputIv[16]);

// The raw value decoded by its companion flags, or a copy of it.
char* decodeFlaggedValue(const QuillmarkJsonMap* inputQuillmarkJson, const char* inputKey,
                         const char* inputValue);
// Decoded value of the key; NULL when missing.
char* getJsonValue(const QuillmarkJsonMap* inputQuillmarkJson, const char* inputKey);
// 1 for "true", 0 for "false" (case ignored), else atoi of the decoded value;
// 0 when missing.
int32_t getJsonInt(const QuillmarkJsonMap* inputQuillmarkJson, const char* inputKey);
// True only for a decoded "true" (case ignored).
bool getJsonBool(const QuillmarkJsonMap* inputQuillmarkJson, const char* inputKey);

// Logs every entry as "key: value" between start and end lines; values of keys
// naming a PIN or password, of hidden keys and of the share secret are shown
// as one "*" per byte. Silent while logging is off.
void displayJsonMap(const QuillmarkJsonMap* inputQuillmarkJson);
