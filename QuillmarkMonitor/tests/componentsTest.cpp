// The scan of the installed components: Big5 display names and versions
// decoded, one line per component in the current language, and no version
// carried over from the component read before.
#include "QuillmarkMonitor/tests/monitorTestSupport.h"
#include "QuillmarkMonitor/components.h"
#include "QuillmarkMonitor/uiLanguage.h"
#include "QuillmarkMonitor/uiStrings.h"
#include "QuillmarkUtil/core/wideText.h"
#include "testsupport/logFixture.h"
#include "testsupport/testLog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {
const UINT big5 = 950;

class ComponentsTest : public ::testing::Test {
protected:
    void SetUp() override {
        data = freshFolder(L"data");
        componentList[0] = L'\0';
        componentVersion[0] = '\0';
        LanguageCode.store(languageEnglish);
        loadUiStrings();
    }
    void TearDown() override {
        LanguageCode.store(languageTradChinese);
        conversionCodePage = 65001;
    }
    std::wstring addComponent(const std::wstring& inputFolder, const std::wstring& inputName,
                              const wchar_t* inputVersion) {
        return ::addComponent(data, inputFolder, inputName, inputVersion);
    }
    std::wstring data;
};

TEST_F(ComponentsTest, EachComponentGivesItsDecodedLine) {
    struct Case {
        const wchar_t* name;
        const wchar_t* version;  // NULL: no version file
        int32_t language;
        const wchar_t* line;
    };
    const Case cases[] = {
        {L"網路銀行簽章元件", L"3.1.4", languageEnglish, L"網路銀行簽章元件 Version:3.1.4 \n"},
        // Big5 characters whose second byte is a backslash.
        {L"許功蓋", L"2.0 正式版", languageEnglish, L"許功蓋 Version:2.0 正式版 \n"},
        {L"簽章元件", L"1.0", languageJapanese, L"簽章元件 バージョン：1.0 \n"},
        {L"簽章元件", L"1.0", languageTradChinese, L"簽章元件 版本：1.0 \n"},
        // Line breaks inside the files stay in the texts.
        {L"元件\r\n", L"4.5\r\n", languageEnglish, L"元件\n Version:4.5\n \n"},
        {L"Signer", nullptr, languageEnglish, L"Signer Version: \n"},
        {L"Signer", L"", languageEnglish, L"Signer Version: \n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        componentList[0] = L'\0';
        LanguageCode.store(c.language);
        loadUiStrings();
        const std::wstring path = addComponent(L"one", c.name, c.version);
        if (!c.version) DeleteFileW((data + L"\\one\\Version.txt").c_str());
        readComponentInfo(path.c_str());
        EXPECT_STREQ(componentList, c.line);
        EXPECT_EQ(conversionCodePage, 65001);
    }
}

TEST_F(ComponentsTest, AComponentWithoutVersionShowsNoneEvenAfterOneWithVersion) {
    const std::wstring first = addComponent(L"first", L"甲元件", L"9.9.9");
    const std::wstring second = addComponent(L"second", L"乙元件", nullptr);
    const std::wstring third = addComponent(L"third", L"丙元件", L"");
    readComponentInfo(first.c_str());
    readComponentInfo(second.c_str());
    readComponentInfo(third.c_str());
    EXPECT_STREQ(componentList, L"甲元件 Version:9.9.9 \n乙元件 Version: \n丙元件 Version: \n");
    EXPECT_STREQ(componentVersion, "");
}

TEST_F(ComponentsTest, TheScanFindsAComponentDeepInTheDataFolder) {
    addComponent(L"Vel\\Components\\Signer", L"簽章元件", L"3.0.1");
    writeInCodePage(data + L"\\notes.txt", L"not a component", big5);
    scanComponents(data.c_str());
    EXPECT_STREQ(componentList, L"簽章元件 Version:3.0.1 \n");
}

TEST_F(ComponentsTest, OnlyTheFirstOfTwoSideBySideComponentsIsListed) {
    addComponent(L"a", L"甲元件", L"1");
    addComponent(L"b", L"乙元件", L"2");
    scanComponents(data.c_str());
    const std::wstring list = componentList;
    EXPECT_TRUE(list == L"甲元件 Version:1 \n" || list == L"乙元件 Version:2 \n") << wideToUtf8(list.c_str());
}

TEST_F(ComponentsTest, AListThatHoldsAComponentIsNotScannedAgain) {
    addComponent(L"a", L"甲元件", L"1");
    copyWideString(componentList, componentListRoom, L"earlier \n");
    scanComponents(data.c_str());
    EXPECT_STREQ(componentList, L"earlier \n");
}

TEST_F(ComponentsTest, NoComponentLeavesTheListEmpty) {
    std::filesystem::create_directories(data + L"\\empty\\deeper");
    scanComponents(data.c_str());
    scanComponents((data + L"\\missing").c_str());
    EXPECT_STREQ(componentList, L"");
}

TEST_F(ComponentsTest, ALongListIsCutAtItsEnd) {
    const std::wstring path = addComponent(L"long", std::wstring(300, L'元'), L"1");
    for (int i = 0; i < 5; ++i) readComponentInfo(path.c_str());
    EXPECT_EQ(wcslen(componentList), componentListRoom - 1);
}

TEST_F(ComponentsTest, AnAbsentFolderIsReported) {
    TestLog log;
    scanComponents(nullptr);
    EXPECT_EQ(log.messagesContaining("Parameter dirn is null at ").size(), 1u);
    EXPECT_STREQ(componentList, L"");
}

TEST(DisplayNameFileTest, OnlyTheExactNameAtTheEndCounts) {
    struct Case {
        const wchar_t* path;
        bool expected;
    };
    const Case cases[] = {
        {L"C:\\ProgramData\\VelmoraQuillmark\\Signer\\DisplayName.txt", true},
        {L"C:\\資料\\元件\\DisplayName.txt", true},
        {L"DisplayName.txt", true},
        {L"C:\\x\\displayname.txt", false},
        {L"C:\\x\\DisplayName.TXT", false},
        {L"C:\\x\\DisplayName.txt.bak", false},
        {L"isplayName.txt", false},
        {L"C:\\x\\Version.txt", false},
        {L"", false},
        {nullptr, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isDisplayNameFile(c.path), c.expected) << (c.path ? wideToUtf8(c.path) : "NULL");
}
}  // namespace
