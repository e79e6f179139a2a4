// The file lists of the uninstall detection: every file below a folder, the
// libraries directly in it, and what an empty or missing folder gives.
#include "QuillmarkWorker/fileList.h"
#include "testsupport/testLog.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <filesystem>

namespace {
namespace fs = std::filesystem;

class FileListTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::remove_all(root);
        for (const wchar_t* folder : {L"sub\\deeper", L"plugins.dll", L"empty"}) fs::create_directories(root / folder);
        for (const wchar_t* file : {L"a.dll", L"b.txt", L"sub\\c.dll", L"sub\\deeper\\d.DLL", L"plugins.dll\\e.dll",
                                    L"hidden.dll"})
            writeTextFile((root / file).wstring(), "x");
        SetFileAttributesW((root / L"hidden.dll").c_str(), FILE_ATTRIBUTE_HIDDEN);
    }
    void TearDown() override {
        SetFileAttributesW((root / L"hidden.dll").c_str(), FILE_ATTRIBUTE_NORMAL);
        fs::remove_all(root);
    }
    // The paths below the root, without it, sorted.
    std::vector<std::wstring> relative(const std::vector<std::wstring>& inputPaths) {
        std::vector<std::wstring> result;
        for (const std::wstring& path : inputPaths) {
            EXPECT_EQ(path.compare(0, root.wstring().size() + 1, root.wstring() + L"\\"), 0) << path;
            result.push_back(path.substr(root.wstring().size() + 1));
        }
        std::sort(result.begin(), result.end());
        return result;
    }
    const fs::path root = fs::path(testProgramFolder()) / L"listRoot";
};

TEST_F(FileListTest, ListsByPattern) {
    struct ListCase {
        const wchar_t* pattern;
        const wchar_t* folder;
        std::vector<std::wstring> files;
        size_t libraries;
    };
    const ListCase cases[] = {
        {L"*", L"",
         {L"a.dll", L"b.txt", L"hidden.dll", L"plugins.dll\\e.dll", L"sub\\c.dll", L"sub\\deeper\\d.DLL"},
         // A path counts once, and "d.DLL" differs in case and does not count.
         4},
        // Only folders whose own name matches are descended.
        {L"*.dll", L"", {L"a.dll", L"hidden.dll", L"plugins.dll\\e.dll"}, 3},
        {L"*.dll", L"sub", {L"sub\\c.dll"}, 1},
        // Nothing found is an empty list, not a failure.
        {L"*.dll", L"empty", {}, 0},
        {L"*", L"empty", {}, 0},
    };
    for (const ListCase& c : cases) {
        std::vector<std::wstring> files = {L"left from before"};
        fs::path folder = *c.folder ? root / c.folder : root;
        ASSERT_TRUE(listFiles(files, c.pattern, folder.c_str())) << c.pattern << L" in " << c.folder;
        EXPECT_EQ(relative(files), c.files) << c.pattern << L" in " << c.folder;
        EXPECT_EQ(countLibraryPaths(files), c.libraries) << c.pattern << L" in " << c.folder;
    }
}

TEST_F(FileListTest, MissingFolderFails) {
    TestLog log;
    std::vector<std::wstring> files = {L"left from before"};
    fs::path missing = root / L"missing";
    EXPECT_FALSE(listFiles(files, L"*.dll", missing.c_str()));
    EXPECT_TRUE(files.empty());
    EXPECT_TRUE(log.contains("INVALID_HANDLE_VALUE at " + (missing / L"*.dll").string()));
}
}  // namespace
