// The answer body: {"k": "<Base64>", "k2": "<Base64>"} in entry order (keys
// sorted with case ignored), NULL values left out, "{}" when none is left.
// Keys are written unchanged; every value is Base64, so no value needs escaping.
#include <cstdlib>
#include <new>
#include <string>

#include "QuillmarkUtil/core/base64.h"
#include "QuillmarkUtil/core/report.h"
#include "QuillmarkUtil/core/textTools.h"
#include "QuillmarkUtil/json/jsonMap.h"

QuillmarkJsonMap* responseJsonMap = nullptr;

char* serializeJsonMap() {
    const QuillmarkJsonMap* map = responseJsonMap;
    if (map == nullptr) {
        QM_NULL_PARAM("inputQuillmarkJson");
        return nullptr;
    }
    try {
        std::string text = "{";
        bool first = true;
        const int used = map->count < JSON_MAP_CAPACITY ? map->count : JSON_MAP_CAPACITY;
        for (int i = 0; i < used; i++) {
            const JsonMapEntry& entry = map->entries[i];
            if (entry.value == nullptr) continue;
            char* encoded = base64Encode(entry.value);
            if (encoded == nullptr) {
                QM_ALLOC_FAIL();
                return nullptr;
            }
            if (!first) text += ", ";
            first = false;
            text += '"';
            text += entry.key ? entry.key : "";
            text += "\": \"";
            text += encoded;
            text += '"';
            free(encoded);
        }
        text += '}';
        return dupString(text.c_str());  // reports its own failure
    } catch (const std::bad_alloc&) {
        QM_ALLOC_FAIL();
        return nullptr;
    }
}
