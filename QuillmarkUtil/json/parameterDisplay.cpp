// displayJsonMap: one log line per entry, with secrets masked as one "*" per
// byte. Masked are the share secret, values whose key names a PIN or password
// (unless the key names the product, whose own keys are shown), and values
// whose "_QuillmarkHide" flag is set. Only the log is masked; the map is not
// changed. Does nothing while logging is off.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "QuillmarkUtil/core/log.h"
#include "QuillmarkUtil/core/report.h"
#include "QuillmarkUtil/core/textTools.h"
#include "QuillmarkUtil/json/jsonFlags.h"
#include "QuillmarkUtil/json/jsonKeyOrder.h"
#include "QuillmarkUtil/json/jsonValue.h"

namespace {

bool isMasked(const QuillmarkJsonMap* map, const JsonMapEntry& entry, const char* lowerLabel) {
    // The secret's key holds the product word, but it is the AES key of the
    // encrypted values logged beside it.
    if (keysEqualFolded(entry.key, QUILLMARK_SHARE_SECRET_KEY)) return true;
    if (strstr(lowerLabel, "quillmark") != nullptr) return false;
    if (strstr(lowerLabel, "pin") != nullptr || strstr(lowerLabel, "pw") != nullptr ||
        strstr(lowerLabel, "pass") != nullptr)
        return true;
    return isJsonFlagSet(map, entry.key, "%s_QuillmarkHide");
}

// False when a block could not be allocated.
bool displayEntry(const QuillmarkJsonMap* map, const JsonMapEntry& entry) {
    const char* key = entry.key ? entry.key : "";
    const size_t labelSize = strlen(key) + 5;
    auto* label = static_cast<char*>(malloc(labelSize));
    if (label == nullptr) return false;
    snprintf(label, labelSize, "%s: ", key);
    char* lowerLabel = toLowerDup(label);
    if (lowerLabel == nullptr) {
        free(label);
        return false;
    }
    bool ok = true;
    if (entry.value == nullptr) {
        logNormal(label, entry.binary != nullptr ? "[binary_value]" : "[empty]");
    } else if (isMasked(map, entry, lowerLabel)) {
        try {
            logNormal(label, std::string(strlen(entry.value), '*').c_str());
        } catch (const std::bad_alloc&) {
            ok = false;
        }
    } else {
        logNormal(label, entry.value);
    }
    free(lowerLabel);
    free(label);
    return ok;
}

}  // namespace

void displayJsonMap(const QuillmarkJsonMap* inputQuillmarkJson) {
    if (!isLogEnabled()) return;
    logNormal("= DISPLAY PARAMETER", " ===== start =====");
    if (inputQuillmarkJson != nullptr) {
        const int used = inputQuillmarkJson->count < JSON_MAP_CAPACITY ? inputQuillmarkJson->count
                                                                       : JSON_MAP_CAPACITY;
        for (int i = 0; i < used; i++) {
            if (!displayEntry(inputQuillmarkJson, inputQuillmarkJson->entries[i])) {
                QM_ALLOC_FAIL();
                break;
            }
        }
    }
    logNormal("= DISPLAY PARAMETER", " ===== end =====");
}
