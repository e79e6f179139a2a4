// "-KeyToByte": the text a key file becomes in "Cert.h" of the current folder.
// Each case runs in a fresh folder of its own.
#include "QuillmarkWorker/keyToByte.h"
#include "testsupport/logFixture.h"
#include "testsupport/processRunner.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <iomanip>
#include <sstream>
#include <cstring>
#include <string>

namespace {
namespace fs = std::filesystem;

// Makes a fresh folder beside the test program the current folder for a test.
class InCaseFolder {
public:
    explicit InCaseFolder(const std::string& inputName)
        : folder_(fs::path(testProgramFolder()) / ("keyToByte-" + inputName)) {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
        fs::create_directories(folder_);
        SetCurrentDirectoryW(folder_.c_str());
    }
    ~InCaseFolder() { SetCurrentDirectoryW(testProgramFolder().c_str()); }
    std::wstring path(const std::string& inputName) const { return (folder_ / inputName).wstring(); }
    bool hasHeader() const { return fs::exists(folder_ / "Cert.h"); }
    std::string header() const { return readWholeFile(path("Cert.h")); }

private:
    fs::path folder_;
};

struct ConversionCase {
    const char* name;
    const char* fileName;
    std::string content;
    bool fileExists;
    const char* header;  // "" when nothing is appended
};

const ConversionCase conversionCases[] = {
    {"ThreeBytes", "key.pem", "AB\n", true, "byte ECKey[] = { 0x41, 0x42, 0xA};"},
    {"RsaName", "server_RSA.pem", "A", true, "byte RSAKey[] = { 0x41};"},
    {"RsaWithoutDotIsEc", "server_RSAkey.pem", "A", true, "byte ECKey[] = { 0x41};"},
    {"HighBytesUnsigned", "key.bin", "\x80\xff\x01", true, "byte ECKey[] = { 0x80, 0xFF, 0x1};"},
    {"ReadAsText", "key.pem", "A\r\nB", true, "byte ECKey[] = { 0x41, 0xA, 0x42};"},
    {"EndsAtFirstNul", "key.pem", std::string("AB\0CD", 5), true, "byte ECKey[] = { 0x41, 0x42};"},
    {"EmptyFile", "key.pem", "", true, ""},
    {"FirstByteNul", "key.pem", std::string("\0AB", 3), true, ""},
    {"MissingFile", "key.pem", "", false, ""},
};

class KeyToByteTest : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(KeyToByteTest, AppendsTheArrayText) {
    const ConversionCase& conversion = GetParam();
    InCaseFolder folder(conversion.name);
    if (conversion.fileExists) writeTextFile(folder.path(conversion.fileName), conversion.content);

    convertKeyToByte((std::string("-KeyToByte ") + conversion.fileName).c_str());
    if (conversion.header[0] == '\0') {
        EXPECT_FALSE(folder.hasHeader());
    } else {
        EXPECT_EQ(folder.header(), conversion.header);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, KeyToByteTest, ::testing::ValuesIn(conversionCases),
                         [](const ::testing::TestParamInfo<ConversionCase>& info) { return info.param.name; });

// The array text of a file without CR or NUL, byte by byte.
std::string arrayOf(const std::string& inputName, const std::string& inputBytes) {
    std::ostringstream text;
    text << (inputName.find("_RSA.") != std::string::npos ? "byte RSAKey[] = { " : "byte ECKey[] = { ");
    for (size_t i = 0; i < inputBytes.size(); ++i)
        text << (i ? ", " : "") << "0x" << std::uppercase << std::hex << static_cast<unsigned>(
            static_cast<unsigned char>(inputBytes[i]));
    text << "};";
    return text.str();
}

const char* const buildKeys[] = {"ecKey.pem", "server_RSA.pem"};

std::wstring besideTest(const char* inputName) {
    return testProgramFolder() + L"\\" + std::wstring(inputName, inputName + strlen(inputName));
}

// A key file the build made with openssl (an EC key, an RSA key named
// "_RSA."), checked to hold neither CR nor NUL, so its text is its bytes.
std::string buildKey(const char* inputName) {
    const std::string bytes = readWholeFile(besideTest(inputName));
    EXPECT_GT(bytes.size(), 100u) << inputName;
    EXPECT_EQ(bytes.find_first_of(std::string("\r\0", 2)), std::string::npos) << inputName;
    return bytes;
}

TEST(KeyToByteFiles, BuildKeysAppendedOnOneLine) {
    InCaseFolder folder("BuildKeys");
    std::string expected;
    for (const char* name : buildKeys) {
        expected += arrayOf(name, buildKey(name));
        ASSERT_TRUE(CopyFileW(besideTest(name).c_str(), folder.path(name).c_str(), FALSE));
        convertKeyToByte((std::string("-KeyToByte ") + name).c_str());
    }
    EXPECT_EQ(folder.header(), expected);
    EXPECT_EQ(folder.header().find('\n'), std::string::npos);
}

// The real worker: "-KeyToByte" in exact case only, into its current folder
// (the test's, where the runs start).
TEST(KeyToByteFiles, WorkerSwitchInExactCaseOnly) {
    const std::wstring header = testProgramFolder() + L"\\Cert.h";
    DeleteFileW(header.c_str());
    std::string expected;
    for (const char* name : buildKeys) {
        expected += arrayOf(name, buildKey(name));
        const std::wstring wideName(name, name + strlen(name));
        for (const std::wstring& line : {L"-KeyToByte " + wideName, L"-keytobyte " + wideName, L"-KEYTOBYTE " + wideName})
            EXPECT_EQ(runHelper(L"VelmoraQuillmarkWorker.exe", line), 0);
    }
    EXPECT_EQ(readWholeFile(header), expected);
    DeleteFileW(header.c_str());
}

TEST(AppendCertHeader, AppendsWithoutLineBreaksAndRefusesWhatItCannotWrite) {
    InCaseFolder folder("Append");
    EXPECT_FALSE(appendCertHeader(nullptr));
    EXPECT_FALSE(folder.hasHeader());
    EXPECT_TRUE(appendCertHeader("a;"));
    EXPECT_TRUE(appendCertHeader("b;"));
    EXPECT_EQ(folder.header(), "a;b;");

    InCaseFolder blocked("AppendBlocked");
    fs::create_directories(blocked.path("Cert.h"));
    EXPECT_FALSE(appendCertHeader("a;"));
}
}  // namespace
