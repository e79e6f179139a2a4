// Test of one companion flag of a map value. Internal to the JSON area.
#pragma once
#include "QuillmarkUtil/json/jsonMap.h"

// True when the key made from inputPattern ("%s_Quillmark...") and inputKey
// holds "true" (case ignored). The flag's own value is read raw, never decoded,
// so reading a flag cannot lead back into the display or a decryption.
bool isJsonFlagSet(const QuillmarkJsonMap* inputQuillmarkJson, const char* inputKey,
                   const char* inputPattern);
