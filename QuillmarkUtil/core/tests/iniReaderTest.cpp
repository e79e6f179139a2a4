// The settings file grammar, read from fixture files.
#include "QuillmarkUtil/core/orvLog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {
const char fixtureName[] = "iniReaderFixture.ini";

void writeFixture(const std::string& text) {
    FILE* file = fopen(fixtureName, "wb");
    ASSERT_NE(file, nullptr);
    fwrite(text.data(), 1, text.size(), file);
    fclose(file);
}

struct Read {
    int code;
    std::string value;
};

Read readKey(const char* key, int capacity = 128) {
    char buffer[256] = "untouched";
    int code = readIniValue(key, buffer, capacity, fixtureName);
    return {code, buffer};
}
}  // namespace

TEST(IniReader, Grammar) {
    struct Case {
        const char* name;
        std::string file;
        const char* key;
        int code;
        const char* value;
    };
    const Case cases[] = {
        {"plain", "[VelmoraQuillmark]\nLog Level=5\n", "Log Level", 0, "5"},
        {"CR LF line ends", "[VelmoraQuillmark]\r\nLog Level=5\r\n", "Log Level", 0, "5"},
        {"no line end at the end", "[VelmoraQuillmark]\nLog Level=5", "Log Level", 0, "5"},
        {"header with blanks and other case", "  [ velmoraquillmark ]  \r\nLog Level=4\r\n", "Log Level", 0, "4"},
        {"key case and leading blanks", "[VelmoraQuillmark]\n   LOG LEVEL=3\n", "Log Level", 0, "3"},
        {"blank before the equals sign", "[VelmoraQuillmark]\nLog Level =3\n", "Log Level", 103, ""},
        {"comment", "[VelmoraQuillmark]\n ;Log Level=3\n", "Log Level", 103, ""},
        {"longer key", "[VelmoraQuillmark]\nLog Levels=3\n", "Log Level", 103, ""},
        {"double quotes with blanks around", "[VelmoraQuillmark]\nLog File=  \"C:\\a b.log\"  \n", "Log File", 0,
         "C:\\a b.log"},
        {"single quotes, last one closes", "[VelmoraQuillmark]\nLog File='a'b'\n", "Log File", 0, "a'b"},
        {"lone quote kept", "[VelmoraQuillmark]\nLog File=\"abc\n", "Log File", 0, "\"abc"},
        {"unquoted value keeps its blanks", "[VelmoraQuillmark]\nLog File=  x.log\n", "Log File", 0, "  x.log"},
        {"value with an equals sign", "[VelmoraQuillmark]\nLog File=a=b\n", "Log File", 0, "a=b"},
        {"empty value", "[VelmoraQuillmark]\nLog File=\n", "Log File", 0, ""},
        {"keys only under the next section",
         "[VelmoraQuillmark]\nOther=1\n[Next]\nLog Level=5\n", "Log Level", 103, ""},
        {"other section first", "[Next]\nLog Level=1\n[VelmoraQuillmark]\nLog Level=2\n", "Log Level", 0, "2"},
        {"only the first of our sections",
         "[VelmoraQuillmark]\nA=1\n[VelmoraQuillmark]\nLog Level=2\n", "Log Level", 103, ""},
        {"first match wins", "[VelmoraQuillmark]\nLog Level=1\nLog Level=2\n", "Log Level", 0, "1"},
        {"no section", "Log Level=5\n", "Log Level", 102, "untouched"},
        {"word inside other text is no header", "[VelmoraQuillmarkX]\nLog Level=5\n", "Log Level", 102, "untouched"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFixture(c.file);
        Read read = readKey(c.key);
        EXPECT_EQ(read.code, c.code);
        EXPECT_EQ(read.value, c.value);
    }
    remove(fixtureName);
}

TEST(IniReader, CapacityAndArguments) {
    writeFixture("[VelmoraQuillmark]\nLog Level=12345\n");
    EXPECT_EQ(readKey("Log Level", 6).code, 0);
    EXPECT_EQ(readKey("Log Level", 6).value, "12345");
    EXPECT_EQ(readKey("Log Level", 5).code, 104);
    EXPECT_EQ(readKey("Log Level", 0).code, 103);
    EXPECT_EQ(readKey(nullptr).code, 103);
    char buffer[8];
    EXPECT_EQ(readIniValue("Log Level", nullptr, 8, fixtureName), 103);
    EXPECT_EQ(readIniValue("Log Level", buffer, 8, "noSuchFolder/none.ini"), 101);
    remove(fixtureName);
}

TEST(IniReader, LongLinesAreReadInPiecesOf255) {
    // The 300-character line is read as two pieces; the second one is a key line.
    std::string padding(255, 'x');
    writeFixture("[VelmoraQuillmark]\n" + padding + "Log Level=7\n");
    EXPECT_EQ(readKey("Log Level").code, 0);
    EXPECT_EQ(readKey("Log Level").value, "7");
    remove(fixtureName);
}
