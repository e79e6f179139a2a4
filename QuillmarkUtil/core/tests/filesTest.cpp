// Folders and files: existence, whole-file reads, copies that never overwrite.
#include "QuillmarkUtil/core/files.h"
#include "QuillmarkUtil/core/folders.h"
#include "testsupport/logFixture.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {
struct FreeDeleter {
    void operator()(void* block) const { free(block); }
};

std::wstring take(wchar_t* text) {
    std::unique_ptr<wchar_t, FreeDeleter> owner(text);
    return text ? std::wstring(text) : std::wstring(L"<null>");
}

std::string take(char* text) {
    std::unique_ptr<char, FreeDeleter> owner(text);
    return text ? std::string(text) : std::string("<null>");
}

std::wstring fixturePath(const wchar_t* name) { return testProgramFolder() + L"\\" + name; }
}  // namespace

TEST(Folders, ProgramTempAndDataFolders) {
    EXPECT_EQ(take(getModuleDirectory()), testProgramFolder());

    std::wstring temp = take(getUserTempPath());
    ASSERT_FALSE(temp.empty());
    EXPECT_EQ(temp.back(), L'\\');
    EXPECT_NE(GetFileAttributesW(temp.c_str()), INVALID_FILE_ATTRIBUTES);

    wchar_t common[MAX_PATH];
    ASSERT_TRUE(SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_COMMON_APPDATA, nullptr, 0, common)));
    EXPECT_EQ(take(getCopyPath(nullptr)), common);
    EXPECT_EQ(take(getCopyPath("VelmoraQuillmark")), std::wstring(common) + L"\\VelmoraQuillmark");
}

TEST(Files, ExistsForFilesAndFoldersOnly) {
    std::wstring file = fixturePath(L"exists.txt");
    writeTextFile(file, "x");
    struct Case {
        std::wstring path;
        bool exists;
    };
    const Case cases[] = {
        {file, true},
        {testProgramFolder(), true},
        {fixturePath(L"missing.txt"), false},
        {fixturePath(L"missingFolder\\missing.txt"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path.begin(), c.path.end()));
        EXPECT_EQ(fileExists(c.path.c_str()), c.exists);
    }
    EXPECT_FALSE(fileExists(nullptr));
    DeleteFileW(file.c_str());
}

TEST(Files, ReadTextFileReadsAllOrNothing) {
    LogFixture log;
    ASSERT_TRUE(log.enable("Files"));
    std::wstring path = fixturePath(L"read.txt");
    std::string longText;
    for (int i = 0; i < 2000; ++i) longText += static_cast<char>('a' + i % 26);
    writeTextFile(path, longText);
    EXPECT_EQ(take(readTextFile(path.c_str())), longText);

    writeTextFile(path, "one\r\ntwo\r\n");
    EXPECT_EQ(take(readTextFile(path.c_str())), "one\ntwo\n");

    writeTextFile(path, "");
    EXPECT_EQ(take(readTextFile(path.c_str())), "<null>");

    std::wstring missing = fixturePath(L"missing.txt");
    EXPECT_EQ(take(readTextFile(missing.c_str())), "<null>");
    EXPECT_TRUE(log.contains("[Files][Warning] Read file pointer is null"));
    EXPECT_EQ(take(readTextFile(nullptr)), "<null>");
    EXPECT_TRUE(log.contains("[Files][Warning] inputPath is null"));
    DeleteFileW(path.c_str());
}

TEST(Files, ReadFileToStringJoinsLinesAndParseCertLogs) {
    LogFixture log;
    ASSERT_TRUE(log.enable("Cert"));
    std::wstring path = fixturePath(L"cert.pem");
    writeTextFile(path, "-----BEGIN CERTIFICATE-----\r\nAAAA\r\nBBBB\n-----END CERTIFICATE-----\r\n");
    std::string text = "kept:";
    EXPECT_EQ(readFileToString(path.c_str(), text), 0);
    EXPECT_EQ(text, "kept:-----BEGIN CERTIFICATE-----AAAABBBB-----END CERTIFICATE-----");

    std::pair<std::string, bool> cert = QuillmarkParseCert(path.c_str());
    EXPECT_TRUE(cert.second);
    EXPECT_EQ(cert.first, "-----BEGIN CERTIFICATE-----AAAABBBB-----END CERTIFICATE-----");
    EXPECT_TRUE(log.contains("[Cert][Normal] QuillmarkParseCert cert: -----BEGIN CERTIFICATE-----AAAABBBB"));

    std::wstring missing = fixturePath(L"missing.pem");
    std::string unchanged = "same";
    EXPECT_EQ(readFileToString(missing.c_str(), unchanged), -1);
    EXPECT_EQ(unchanged, "same");
    EXPECT_FALSE(QuillmarkParseCert(missing.c_str()).second);
    DeleteFileW(path.c_str());
}

TEST(Files, CopyNeverOverwrites) {
    LogFixture log;
    ASSERT_TRUE(log.enable("Copy"));
    std::wstring source = fixturePath(L"copySource.txt");
    std::wstring destination = fixturePath(L"copyDestination.txt");
    DeleteFileW(destination.c_str());
    writeTextFile(source, "source");
    EXPECT_TRUE(copyFile(source.c_str(), destination.c_str()));
    EXPECT_EQ(readWholeFile(destination), "source");

    writeTextFile(source, "changed");
    EXPECT_FALSE(copyFile(source.c_str(), destination.c_str()));
    EXPECT_EQ(readWholeFile(destination), "source");
    std::vector<std::string> failures = log.linesContaining("[Copy][Error] Copyfile failed: ");
    ASSERT_EQ(failures.size(), 1u);
    std::string reason = LogFixture::messageOf(failures[0]).substr(std::string("[Copy][Error] Copyfile failed: ").size());
    EXPECT_FALSE(reason.empty()) << "the system's text for the error";
    EXPECT_NE(reason.back(), '\n');
    DeleteFileW(source.c_str());
    DeleteFileW(destination.c_str());
}
