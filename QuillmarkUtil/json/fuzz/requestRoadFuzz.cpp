// libFuzzer target of the request road: body text -> "%2B"/"%2F"/"%3D"
// unescape and Base64 decode -> parseJsonMap -> flagged getters (an encrypted
// value included) -> parameter display -> serialiser. An input that starts
// with "{" skips the decode and is parsed as it is, so the JSON code is
// reached without the fuzzer having to learn Base64.
// Checked beyond "no crash": a serialised map whose keys need no escaping
// parses back into a map of as many entries.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "QuillmarkUtil/core/base64.h"
#include "QuillmarkUtil/core/log.h"
#include "QuillmarkUtil/json/jsonMap.h"
#include "QuillmarkUtil/json/jsonValue.h"
#include "testsupport/nativeLogCapture.h"

namespace {

const char* const fuzzSecret = "fuzz-share-secret-0123456789abcd";

void readEveryWay(const QuillmarkJsonMap* map, const char* key) {
    free(getJsonValue(map, key));
    (void)getJsonInt(map, key);
    (void)getJsonBool(map, key);
    char* raw = BinarySearchQuillmarkJsonMap(map, 0, map->count - 1, key);
    free(decodeFlaggedValue(map, key, raw ? raw : ""));
    free(raw);
}

bool keyNeedsEscaping(const char* key) { return strchr(key, '"') != nullptr || strchr(key, '\\') != nullptr; }

void checkSerialiserRoundTrip(QuillmarkJsonMap* map) {
    responseJsonMap = map;
    char* text = serializeJsonMap();
    responseJsonMap = nullptr;
    if (text == nullptr) __builtin_trap();
    int sent = 0;
    bool plainKeys = true;
    for (int i = 0; i < map->count; i++) {
        if (map->entries[i].value == nullptr) continue;
        sent++;
        if (keyNeedsEscaping(map->entries[i].key)) plainKeys = false;
    }
    if (sent > 0 && plainKeys) {
        QuillmarkJsonMap* again = parseJsonMap(text);
        if (again == nullptr || again->count != sent) __builtin_trap();
        freeJsonMap(&again);
    }
    free(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    clearCapturedLog();  // the in-memory log would otherwise grow without end
    setLog("fuzz");
    const std::string input(reinterpret_cast<const char*>(data), size);

    char* body = nullptr;
    if (!input.empty() && input[0] == '{')
        body = strdup(input.c_str());
    else
        body = base64DecodeEscaped(input.c_str());
    if (body == nullptr) return 0;

    QuillmarkJsonMap* map = parseJsonMap(body);
    if (map != nullptr) {
        for (int i = 0; i < map->count; i++) readEveryWay(map, map->entries[i].key);
        readEveryWay(map, "SessionId");
        free(getFlatJsonValue(body, map->count > 0 ? map->entries[0].key : "From"));
        displayJsonMap(map);

        // One value, chosen by the input's length, read as encrypted under the
        // page's secret or ours.
        if (map->count > 0) {
            const std::string key = map->entries[size % static_cast<size_t>(map->count)].key;
            setJsonValue(map, (key + "_QuillmarkEncryptFlag").c_str(), "true");
            char* secret = BinarySearchQuillmarkJsonMap(map, 0, map->count - 1, "Quillmark_share_secret");
            if (secret == nullptr) setJsonValue(map, "Quillmark_share_secret", fuzzSecret);
            free(secret);
            readEveryWay(map, key.c_str());
        }
        setJsonResult(map, static_cast<int32_t>(size));
        checkSerialiserRoundTrip(map);
        freeJsonMap(&map);
    }
    free(body);
    return 0;
}
