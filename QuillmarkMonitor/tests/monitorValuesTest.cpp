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

// Sets the process's TMP, which GetTempPathW reads first, for one case, and
// puts the earlier value back.
class TemporaryFolderSetting {
public:
    explicit TemporaryFolderSetting(const wchar_t* inputFolder) {
        if (!inputFolder) return;
        wchar_t earlier[MAX_PATH] = L"";
        const DWORD length = GetEnvironmentVariableW(L"TMP", earlier, MAX_PATH);
        if (length > 0 && length < MAX_PATH) earlier_ = earlier;
        changed_ = SetEnvironmentVariableW(L"TMP", inputFolder);
    }
    ~TemporaryFolderSetting() {
        if (changed_) SetEnvironmentVariableW(L"TMP", earlier_.empty() ? nullptr : earlier_.c_str());
    }

private:
    bool changed_ = false;
    std::wstring earlier_;
};

TEST(MonitorPathsTest, TheLogSettingsPathIsInTheTemporaryFolder) {
    // A temporary folder that does not exist yet is made with its chain.
    const std::wstring missing = freshFolder(L"temporary") + L"\\user\\Temp";
    ASSERT_FALSE(std::filesystem::exists(missing));
    for (const wchar_t* setting : {static_cast<const wchar_t*>(nullptr), missing.c_str()}) {
        const std::string name = setting ? wideToUtf8(setting) : "as the prefix has it";
        TemporaryFolderSetting moved(setting);
        wchar_t temp[MAX_PATH] = L"";
        ASSERT_GT(GetTempPathW(MAX_PATH, temp), 0u) << name;
        if (setting) {
            ASSERT_EQ(std::wstring(temp), missing + L"\\") << name;
        }

        const std::wstring path = makeLogSettingsPath();
        EXPECT_EQ(path, std::wstring(temp) + L"VelmoraQuillmark.ini") << name;
        EXPECT_EQ(std::wstring(logSettingsPath), path) << name;
        EXPECT_TRUE(std::filesystem::is_directory(temp)) << name;
    }
}
}  // namespace
