// The interface texts in four languages, the stored language choice and the
// system language probe.
#include "QuillmarkMonitor/tests/monitorTestSupport.h"
#include "QuillmarkMonitor/monitorValues.h"
#include "QuillmarkMonitor/uiLanguage.h"
#include "QuillmarkMonitor/uiStrings.h"
#include "testsupport/logFixture.h"
#include "testsupport/testLog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {
// The texts as the product shows them, by role: Traditional Chinese, English,
// Japanese, Simplified Chinese.
struct TextRow {
    UiText role;
    const wchar_t* texts[4];
};
const TextRow expectedTexts[] = {
    {UiText::menuStart, {L"啟動", L"Start", L"起動する", L"启动"}},
    {UiText::menuStop, {L"停止", L"Stop", L"停止する", L"停止"}},
    {UiText::menuRestart, {L"重新啟動", L"Restart", L"再起動する", L"重新启动"}},
    {UiText::menuAbout, {L"關於", L"About", L"バージョン情報", L"关于"}},
    {UiText::menuLanguage, {L"語言", L"Language", L"語言", L"語言"}},
    {UiText::menuQuit, {L"離開", L"Quit", L"中止", L"退出"}},
    {UiText::languageTradChinese, {L"繁體中文", L"TradChinese", L"繁体字中国語", L"繁体中文"}},
    {UiText::languageEnglish, {L"英文", L"English", L"英語", L"英文"}},
    {UiText::languageJapanese, {L"日文", L"Japanese", L"日本語", L"日文"}},
    {UiText::languageSimpChinese, {L"簡體中文", L"SimpChinese", L"簡体字中国語", L"简体中文"}},
    {UiText::menuScreenshots, {L"螢幕截圖", L"Screenshots", L"スクリーンショット", L"萤幕截图"}},
    {UiText::menuTurnOffDebugMode,
     {L"關閉除錯模式", L"Turn off debug mode", L"デバッグモードを停止する", L"关闭除错模式"}},
    {UiText::menuManualUpdateCheck,
     {L"手動檢查更新", L"Manually check for updates", L"アップデートを手動で確認する", L"手动检查更新"}},
    {UiText::menuAutoUpdateCheck,
     {L"自動檢查更新", L"Automatically check for updates", L"アップデートを確認(自動)", L"自动检查更新"}},
    {UiText::componentVersionLabel, {L"版本：", L"Version:", L"バージョン：", L"版本："}},
    {UiText::versionLines,
     {L"=QuillmarkName= 主程式版本：=ServerVersion= \nMonitor 版本：=MonitorVersion= \n",
      L"=QuillmarkName= program version: =ServerVersion= \nMonitor version: =MonitorVersion= \n",
      L"=QuillmarkName= プログラムバージョン：=ServerVersion= \nMonitor バージョン：=MonitorVersion= \n",
      L"=QuillmarkName= 主程式版本：=ServerVersion= \nMonitor 版本：=MonitorVersion= \n"}},
    {UiText::certificateLine,
     {L"SSL憑證有效期自 =CertNotBefore= 到 =CertNotAfter=\n",
      L"SSL Certificate valid from =CertNotBefore= to =CertNotAfter=\n",
      L"SSL証明書の有効期間 =CertNotBefore= から =CertNotAfter=\n",
      L"SSL凭证有效期自 =CertNotBefore= 到 =CertNotAfter=\n"}},
};
const int32_t columnCodes[4] = {1, 2, 4, 8};

class LanguageFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Characters outside ASCII in the folder name: the file must be found
        // by its real path, not by a narrowed one.
        folder = freshFolder(L"資料夾-Ünï");
        useDataFolder(folder);
        LanguageCode.store(languageTradChinese);
    }
    std::wstring languageFile() const { return folder + L"\\CurrentLanguage.txt"; }
    std::wstring folder;
};

TEST(UiTextsTest, EveryRoleInEveryLanguageIsTheProductsText) {
    ASSERT_EQ(sizeof expectedTexts / sizeof expectedTexts[0], uiTextCount);
    for (int column = 0; column < 4; ++column) {
        LanguageCode.store(columnCodes[column]);
        loadUiStrings();
        for (const TextRow& row : expectedTexts) {
            SCOPED_TRACE(testing::Message() << "code " << columnCodes[column] << ", role " << static_cast<int>(row.role));
            EXPECT_STREQ(builtInUiText(columnCodes[column], row.role), row.texts[column]);
            EXPECT_STREQ(uiText(row.role), row.texts[column]);
            wchar_t copy[uiTextRoom];
            copyUiText(row.role, copy, uiTextRoom);
            EXPECT_STREQ(copy, row.texts[column]);
        }
    }
}

TEST(UiTextsTest, AnUnknownCodeLeavesTheBuffersAsTheyAre) {
    LanguageCode.store(languageJapanese);
    loadUiStrings();
    for (int32_t code : {0, 3, 5, 16, -1}) {
        LanguageCode.store(code);
        loadUiStrings();
        EXPECT_EQ(builtInUiText(code, UiText::menuQuit), nullptr) << code;
        EXPECT_STREQ(uiText(UiText::menuQuit), L"中止") << code;
    }
}

TEST_F(LanguageFileTest, EachCodeIsWrittenAsItsLineWithCrLfAndReadBack) {
    struct Case {
        int32_t code;
        const char* onDisk;
        int32_t readBack;
    };
    const Case cases[] = {
        {1, "Traditional Chinese\r\n", 1},
        {2, "English\r\n", 2},
        {4, "Japanese\r\n", 4},
        {8, "Simplified Chinese\r\n", 8},
        // Any other code is stored as Traditional Chinese.
        {3, "Traditional Chinese\r\n", 1},
        {0, "Traditional Chinese\r\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        switchLanguage(c.code);
        EXPECT_EQ(readWholeFile(languageFile()), c.onDisk);
        // The next start reads it: the code comes back from the file alone.
        LanguageCode.store(c.readBack == 2 ? 4 : 2);
        readCurrentLanguage();
        EXPECT_EQ(LanguageCode.load(), c.readBack);
    }
}

TEST_F(LanguageFileTest, SwitchingLoadsTheNewLanguagesTexts) {
    switchLanguage(languageSimpChinese);
    EXPECT_STREQ(uiText(UiText::languageSimpChinese), L"简体中文");
    switchLanguage(languageEnglish);
    EXPECT_STREQ(uiText(UiText::menuAbout), L"About");
}

TEST_F(LanguageFileTest, TheFirstLineDecidesAndOnlyAnExactNameCounts) {
    struct Case {
        const char* content;
        int32_t before;
        int32_t after;
    };
    const Case cases[] = {
        {"English\r\n", 1, 2},
        {"Japanese", 1, 4},                         // no line end at all
        {"Simplified Chinese\nEnglish\n", 2, 8},    // only the first line
        {"Traditional Chinese\n", 8, 1},
        {"english\n", 1, 1},                         // case differs: unchanged
        {"english\n", 4, 4},
        {"English \n", 8, 8},                        // trailing blank
        {" English\n", 2, 2},
        {"Chinese\n", 4, 4},
        {"", 2, 2},                                  // empty file
        {"\nEnglish\n", 1, 1},                       // empty first line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        writeTextFile(languageFile(), std::string(c.content));
        LanguageCode.store(c.before);
        readCurrentLanguage();
        EXPECT_EQ(LanguageCode.load(), c.after);
    }
}

TEST_F(LanguageFileTest, AMissingFileGivesTraditionalChinese) {
    for (int32_t before : {2, 4, 8}) {
        LanguageCode.store(before);
        readCurrentLanguage();
        EXPECT_EQ(LanguageCode.load(), languageTradChinese) << before;
    }
    // Nothing was created, under the real name or under a narrowed one.
    EXPECT_FALSE(std::filesystem::exists(languageFile()));
}

TEST_F(LanguageFileTest, AFolderThatCannotBeWrittenLeavesNothingBehind) {
    useDataFolder(folder + L"\\missing");
    switchLanguage(languageEnglish);
    EXPECT_EQ(LanguageCode.load(), languageEnglish);
    EXPECT_STREQ(uiText(UiText::menuQuit), L"Quit");
    EXPECT_FALSE(std::filesystem::exists(folder + L"\\missing"));
}

TEST(SystemLanguageTest, LocaleNamesGiveTheLoggedLanguage) {
    struct Case {
        const char* name;
        const char* message;
        const char* language;
    };
    const Case cases[] = {
        {"chinese (traditional)_taiwan.950", "Language: ", "Language_TradChinese"},
        {"chinese (simplified)_china.936", "Language: ", "Language_SimpChinese"},
        {"chinese_hong kong s.a.r..950", "Language: ", "Language_TradChinese"},
        {"english_united states.1252", "Language: ", "Language_English"},
        {"japanese_japan.932", "Language: ", "Language_Japan"},
        {"ja", "Language: ", "Language_Japan"},
        {"ja_jp.utf-8", "Language: ", "Language_Japan"},
        {"j", "Language (default): ", "Language_English"},
        {"", "Language (default): ", "Language_English"},
        {"c", "Language (default): ", "Language_English"},
        {"german_germany.1252", "Language (default): ", "Language_English"},
        // "chinese" is looked for first, "english" next.
        {"english_chinese", "Language: ", "Language_TradChinese"},
        {"simplified english", "Language: ", "Language_English"},
    };
    for (const Case& c : cases) {
        const DetectedLanguage detected = languageOfLocaleName(c.name);
        EXPECT_STREQ(detected.message, c.message) << c.name;
        EXPECT_STREQ(detected.language, c.language) << c.name;
    }
    EXPECT_STREQ(languageOfLocaleName(nullptr).language, "Language_English");
}

// The system's language as the test runs it: Wine takes each process's
// language from LC_ALL, and the build runs this program under several.
struct SystemLocale {
    const char* lcAll;
    const char* detected;  // the runtime's locale name, lower case
    const char* logged;
};
const SystemLocale systemLocales[] = {
    {"zh_TW.UTF-8", "chinese (traditional)_taiwan.950", "Language: Language_TradChinese"},
    {"zh_CN.UTF-8", "chinese (simplified)_china.936", "Language: Language_SimpChinese"},
    {"ja_JP.UTF-8", "japanese_japan.932", "Language: Language_Japan"},
    {"en_US.UTF-8", "english_united states.1252", "Language: Language_English"},
    {"de_DE.UTF-8", "german_germany.1252", "Language (default): Language_English"},
};

TEST(SystemLanguageTest, TheProbeLogsTheSystemsLanguageAndNeverThrows) {
    TestLog log;
    EXPECT_NO_THROW(detectSystemLanguage());
    const std::vector<std::string> detected = log.messagesContaining("Detect language: ");
    ASSERT_EQ(detected.size(), 1u);
    const std::string name = detected[0].substr(strlen("Detect language: "));
    // Lower case, as the classification compares it.
    for (char c : name) EXPECT_FALSE(c >= 'A' && c <= 'Z') << name;
    const DetectedLanguage classified = languageOfLocaleName(name.c_str());
    EXPECT_TRUE(log.contains(std::string(classified.message) + classified.language));

    const char* lcAll = getenv("LC_ALL");
    for (const SystemLocale& locale : systemLocales) {
        if (!lcAll || std::string(lcAll) != locale.lcAll) continue;
        EXPECT_EQ(name, locale.detected);
        EXPECT_TRUE(log.contains(locale.logged)) << locale.logged;
        // This runtime's std::locale refuses such names: caught and logged.
        EXPECT_TRUE(log.contains("Locale probe failed: "));
    }
}
}  // namespace
