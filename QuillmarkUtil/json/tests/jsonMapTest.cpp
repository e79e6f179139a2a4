// JSON map: parsing (pairing, unescapes, limits), order and lookup with case
// ignored, the adapter's key-check mode, the setters, the serialiser and the
// release. The block's 32-bit layout is checked at compile time in jsonMap.h.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "QuillmarkUtil/json/jsonMap.h"
#include "testsupport/testLog.h"

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

struct MapDeleter {
    void operator()(QuillmarkJsonMap* map) const { freeJsonMap(&map); }
};
using MapPtr = std::unique_ptr<QuillmarkJsonMap, MapDeleter>;

MapPtr parse(const std::string& text) { return MapPtr(parseJsonMap(text.c_str())); }

MapPtr emptyMap() { return MapPtr(static_cast<QuillmarkJsonMap*>(calloc(1, sizeof(QuillmarkJsonMap)))); }

Pairs entriesOf(const QuillmarkJsonMap* map) {
    Pairs pairs;
    for (int i = 0; i < map->count; i++)
        pairs.emplace_back(map->entries[i].key, map->entries[i].value ? map->entries[i].value : "<NULL>");
    return pairs;
}

std::string lookup(const QuillmarkJsonMap* map, const char* key) {
    char* value = BinarySearchQuillmarkJsonMap(map, 0, map->count - 1, key);
    std::string result = value ? value : "<none>";
    free(value);
    return result;
}

std::string objectOfPairs(int pairs) {
    std::string text = "{";
    for (int i = 0; i < pairs; i++) text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":\"v\"";
    return text + "}";
}

struct ParseCase {
    const char* name;
    std::string text;
    Pairs entries;  // in map order
};

TEST(JsonMapParse, PairsOrderAndUnescapes) {
    const ParseCase cases[] = {
        {"sorted with case ignored", R"({"b":"1","A":"2"})", {{"A", "2"}, {"b", "1"}}},
        {"answer keys", R"({"SessionID":"x","result":"0"})", {{"result", "0"}, {"SessionID", "x"}}},
        {"literals keep their text", "{a:15, b:true, c:null}", {{"a", "15"}, {"b", "true"}, {"c", "null"}}},
        {"CR LF and tab", R"({"k":"x\r\ny\tz"})", {{"k", "x\r\ny\tz"}}},
        {"escaped quote", R"({"k":"say \"hi\""})", {{"k", "say \"hi\""}}},
        {"two backslashes stay", R"({"k":"a\\b"})", {{"k", "a\\\\b"}}},
        {"escaped backslash before r", R"({"k":"a\\r"})", {{"k", "a\\\r"}}},
        {"three control escapes", R"({"k":"\u000f\u000e\u001b"})", {{"k", "\x0f\x0e\x1b"}}},
        {"other escapes stay", R"({"k":"\/\b\u000F\u00e9"})", {{"k", "\\/\\b\\u000F\\u00e9"}}},
        {"keys are never unescaped", R"({"a\"b":"v"})", {{"a\\\"b", "v"}}},
        {"duplicates kept", R"({"Key":"1","kEY":"2"})", {{"Key", "1"}, {"kEY", "2"}}},
        {"three tokens after the object", R"({"a":"b","c"})", {{"b", "c"}}},
        {"object of one string gives an empty map", R"({"a"})", {}},
        {"empty value", R"({"k":""})", {{"k", ""}}},
    };
    for (const ParseCase& c : cases) {
        MapPtr map = parse(c.text);
        ASSERT_NE(map, nullptr) << c.name;
        Pairs entries = entriesOf(map.get());
        if (c.name == std::string("duplicates kept")) {
            // The sort is not stable: only the set of entries is fixed.
            ASSERT_EQ(entries.size(), 2u);
            EXPECT_NE(entries[0].second, entries[1].second);
            continue;
        }
        EXPECT_EQ(entries, c.entries) << c.name;
        EXPECT_STREQ(map->jsonText, c.text.c_str()) << c.name;
    }
}

TEST(JsonMapParse, RefusedTextsAreLogged) {
    const std::string refused[] = {"{}", "", "not json at all {", R"({"a":"b")", objectOfPairs(129)};
    for (const std::string& text : refused) {
        TestLog log;
        EXPECT_EQ(parseJsonMap(text.c_str()), nullptr) << text;
        EXPECT_TRUE(log.contains("jsmn parse error")) << text;
        EXPECT_TRUE(log.contains("Error json: " + text)) << text;
    }
    TestLog log;
    EXPECT_EQ(parseJsonMap(nullptr), nullptr);
    EXPECT_TRUE(log.contains("inputJsonStr"));
}

TEST(JsonMapParse, HundredTwentyEightPairsFillTheMap) {
    MapPtr map = parse(objectOfPairs(128));
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->count, 128);
    for (int i = 1; i < map->count; i++)
        EXPECT_LT(compareJsonEntry(&map->entries[i - 1], &map->entries[i]), 0) << i;
    EXPECT_EQ(lookup(map.get(), "K127"), "v");
    EXPECT_EQ(lookup(map.get(), "k0"), "v");
}

TEST(JsonMapCompare, FoldsOnlyAsciiLetters) {
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    const Case cases[] = {
        {"result", "SessionID", -1}, {"ABC", "abc", 0}, {"a", "ab", -1},
        {"_", "a", -1},  // "_" lies between the upper and lower letters
        {"\xc3\x89", "\xc3\xa9", -1}, {"Z", "[", 1},
    };
    for (const Case& c : cases) {
        JsonMapEntry a = {const_cast<char*>(c.a), nullptr, nullptr, 0};
        JsonMapEntry b = {const_cast<char*>(c.b), nullptr, nullptr, 0};
        EXPECT_EQ(compareJsonEntry(&a, &b), c.expected) << c.a << " " << c.b;
        EXPECT_EQ(compareJsonEntry(&b, &a), -c.expected) << c.a << " " << c.b;
    }
    JsonMapEntry a = {const_cast<char*>("a"), nullptr, nullptr, 0};
    EXPECT_EQ(compareJsonEntry(nullptr, &a), 100);
    EXPECT_EQ(compareJsonEntry(&a, nullptr), 100);
}

TEST(JsonMapLookup, CaseIgnoredOverEveryPosition) {
    MapPtr map = parse(R"({"b":"vb","A":"va","SessionId":"s","FunctionName":"f","zz":"z","_x":"u"})");
    ASSERT_NE(map, nullptr);
    const std::pair<const char*, const char*> cases[] = {
        {"B", "vb"}, {"a", "va"}, {"SESSIONID", "s"}, {"functionname", "f"},
        {"ZZ", "z"}, {"_X", "u"}, {"c", "<none>"}, {"", "<none>"}, {"zzz", "<none>"},
    };
    for (const auto& c : cases) EXPECT_EQ(lookup(map.get(), c.first), c.second) << c.first;

    MapPtr empty = emptyMap();
    EXPECT_EQ(lookup(empty.get(), "a"), "<none>");
}

TEST(JsonMapLookup, BinaryEntryGivesItsBytes) {
    MapPtr map = emptyMap();
    unsigned char bytes[] = {1, 0, 2};
    map->entries[0] = {const_cast<char*>("bin"), nullptr, bytes, sizeof bytes};
    map->entries[1] = {const_cast<char*>("none"), nullptr, nullptr, 0};
    map->count = 2;
    char* copy = BinarySearchQuillmarkJsonMap(map.get(), 0, 1, "BIN");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(memcmp(copy, bytes, sizeof bytes), 0);
    free(copy);
    EXPECT_EQ(BinarySearchQuillmarkJsonMap(map.get(), 0, 1, "none"), nullptr);
    map->count = 0;  // the keys are not heap texts
}

TEST(JsonMapLookup, KeyCheckModeReportsMissingParameterKeys) {
    struct Case {
        const char* key;
        bool reported;
    };
    const Case cases[] = {
        {"UserPIN", true},      {"strCert", true},          {"present", false},
        {"x_QuillmarkFlag", false}, {"topuidetect", false}, {"quillmarkmode", true},
        {"TOPUI", true},
    };
    MapPtr map = parse(R"({"present":"1"})");
    ASSERT_NE(map, nullptr);
    for (const Case& c : cases) {
        TestLog log;
        jsonKeyCheckMode = 1;
        jsonKeyCheckError = 0;
        lookup(map.get(), c.key);
        jsonKeyCheckMode = 0;
        EXPECT_EQ(jsonKeyCheckError, c.reported ? JSON_KEY_NOT_FOUND : 0) << c.key;
        EXPECT_EQ(log.contains(std::string("Json map key not found: ") + c.key), c.reported) << c.key;
    }
    TestLog log;
    jsonKeyCheckError = 0;
    lookup(map.get(), "UserPIN");
    EXPECT_EQ(jsonKeyCheckError, 0) << "the service never checks keys";
    EXPECT_FALSE(log.contains("Json map key not found"));
}

TEST(JsonMapSet, ReplacesOrAddsInOrder) {
    MapPtr map = emptyMap();
    EXPECT_EQ(setJsonValue(map.get(), "SessionID", "s1"), 0);
    setJsonResult(map.get(), -61005);
    EXPECT_EQ(setJsonValue(map.get(), "SESSIONid", "s2"), 0);
    EXPECT_EQ(entriesOf(map.get()), (Pairs{{"result", "-61005"}, {"SessionID", "s2"}}));
    EXPECT_EQ(map->jsonText, nullptr);

    setJsonValue(map.get(), "gone", nullptr);
    EXPECT_EQ(entriesOf(map.get()), (Pairs{{"gone", "<NULL>"}, {"result", "-61005"}, {"SessionID", "s2"}}));

    TestLog log;
    EXPECT_EQ(setJsonValue(nullptr, "k", "v"), 0);
    EXPECT_EQ(setJsonValue(map.get(), nullptr, "v"), 0);
    EXPECT_TRUE(log.contains("inputQuillmarkJson"));
    EXPECT_TRUE(log.contains("Key"));
    EXPECT_EQ(map->count, 3);
}

TEST(JsonMapSet, DuplicateKeyReplacesTheFirstInIndexOrder) {
    MapPtr map = parse(R"({"Key":"1","kEY":"2"})");
    ASSERT_NE(map, nullptr);
    const std::string firstKey = map->entries[0].key;
    setJsonValue(map.get(), "KEY", "new");
    EXPECT_STREQ(map->entries[0].key, firstKey.c_str());
    EXPECT_STREQ(map->entries[0].value, "new");
    EXPECT_STRNE(map->entries[1].value, "new");
}

TEST(JsonMapSet, FullMapRefusesANewKeyButStillReplaces) {
    MapPtr map = parse(objectOfPairs(128));
    ASSERT_NE(map, nullptr);
    char* const text = map->jsonText;
    TestLog log;
    setJsonValue(map.get(), "extra", "x");
    EXPECT_EQ(map->count, 128);
    EXPECT_EQ(map->jsonText, text);
    EXPECT_TRUE(log.contains("Json map full: extra"));
    EXPECT_EQ(lookup(map.get(), "extra"), "<none>");
    setJsonValue(map.get(), "K5", "replaced");
    EXPECT_EQ(lookup(map.get(), "k5"), "replaced");
}

TEST(JsonMapSerialize, Base64ValuesInKeyOrder) {
    struct Case {
        const char* name;
        Pairs set;
        const char* expected;
    };
    const Case cases[] = {
        {"empty", {}, "{}"},
        {"only a NULL value", {{"k", "<NULL>"}}, "{}"},
        {"answer", {{"SessionID", "ABCDEFGH_SID"}, {"result", "0"}},
         R"({"result": "MA==", "SessionID": "QUJDREVGR0hfU0lE"})"},
        {"NULL skipped between", {{"a", "1"}, {"B", "<NULL>"}, {"c", "ab"}}, R"({"a": "MQ==", "c": "YWI="})"},
        {"empty value", {{"k", ""}}, R"({"k": ""})"},
        {"quote in a value", {{"k", "\""}}, R"({"k": "Ig=="})"},
    };
    for (const Case& c : cases) {
        MapPtr map = emptyMap();
        for (const auto& pair : c.set)
            setJsonValue(map.get(), pair.first.c_str(), pair.second == "<NULL>" ? nullptr : pair.second.c_str());
        responseJsonMap = map.get();
        char* text = serializeJsonMap();
        responseJsonMap = nullptr;
        ASSERT_NE(text, nullptr) << c.name;
        EXPECT_STREQ(text, c.expected) << c.name;
        free(text);
    }
    TestLog log;
    EXPECT_EQ(serializeJsonMap(), nullptr);
    EXPECT_TRUE(log.contains("inputQuillmarkJson"));
}

TEST(JsonMapFree, ReleasesAndClearsTheHolder) {
    QuillmarkJsonMap* map = parseJsonMap(R"({"a":"b"})");
    ASSERT_NE(map, nullptr);
    freeJsonMap(&map);
    EXPECT_EQ(map, nullptr);
    freeJsonMap(&map);
    freeJsonMap(nullptr);
}

}  // namespace
