// Key order of the JSON map: bytes compared as unsigned values after folding
// A-Z to a-z, nothing else folded. Internal to the JSON area.
#pragma once
#include "QuillmarkUtil/core/textTools.h"
#include "QuillmarkUtil/json/jsonMap.h"

// A NULL key orders as the empty text (see compareFoldedAscii).
inline bool keysEqualFolded(const char* inputA, const char* inputB) {
    return compareFoldedAscii(inputA, inputB) == 0;
}
// Sorts entries 0..count-1 of the map (not stable).
void sortJsonMap(QuillmarkJsonMap* inputQuillmarkJson);
// True when the text equals "true" with case ignored.
bool isTrueText(const char* input);
