// The monitor's process-wide paths: the data folder, the log settings path
// and the folder chain that is created for it.
#include "QuillmarkMonitor/tests/monitorTestSupport.h"
#include "QuillmarkMonitor/monitorValues.h"
#include "QuillmarkUtil/core/wideText.h"
#include "testsupport/logFixture.h"

#include <shlobj.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {
TEST(CreateDirectoriesTest, EveryFolderBeforeASeparatorIsCreated) {
    const std::wstring root = freshFolder(L"chain");
    struct Case {
        std::wstring path;
        std::vector<std::wstring> made;
        std::vector<std::wstring> notMade;
    };
    const Case cases[] = {
        {root + L"\\a\\b/c\\d", {root + L"\\a", root + L"\\a\\b", root + L"\\a\\b\\c"}, {root + L"\\a\\b\\c\\d"}},
        {root + L"\\e\\", {root + L"\\e"}, {}},
        // Existing folders are fine.
        {root + L"\\a\\b\\f\\", {root + L"\\a\\b\\f"}, {}},
        {root + L"\\g", {}, {root + L"\\g"}},
    };
    for (const Case& c : cases) {
        createDirectories(c.path.c_str());
        for (const std::wstring& folder : c.made)
            EXPECT_TRUE(std::filesystem::is_directory(folder)) << wideToUtf8(folder.c_str());
        for (const std::wstring& folder : c.notMade)
            EXPECT_FALSE(std::filesystem::exists(folder)) << wideToUtf8(folder.c_str());
    }
    createDirectories(L"");
    createDirectories(nullptr);
}

TEST(MonitorPathsTest, TheDataFolderIsTheCommonDataFolderUnlessSet) {
    dataFolderPath[0] = L'\0';
    wchar_t common[MAX_PATH] = L"";
    ASSERT_TRUE(SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_COMMON_APPDATA, nullptr, SHGFP_TYPE_CURRENT, common)));
    EXPECT_EQ(std::wstring(monitorDataFolder()), std::wstring(common) + L"\\VelmoraQuillmark");
    // Made once; a value set before stays.
    useDataFolder(L"C:\\elsewhere");
    EXPECT_EQ(std::wstring(monitorDataFolder()), L"C:\\elsewhere");
}

TEST(MonitorPathsTest, TheLogSettingsPathIsInTheTemporaryFolder) {
    wchar_t temp[MAX_PATH] = L"";
    ASSERT_GT(GetTempPathW(MAX_PATH, temp), 0u);
    EXPECT_EQ(std::wstring(makeLogSettingsPath()), std::wstring(temp) + L"VelmoraQuillmark.ini");
    EXPECT_EQ(std::wstring(logSettingsPath), std::wstring(temp) + L"VelmoraQuillmark.ini");
    EXPECT_TRUE(std::filesystem::is_directory(temp));
}
}  // namespace
