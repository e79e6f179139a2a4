// The About box read back from its real window by another thread: the
// components with their Big5 names decoded, the publisher, the certificate
// dates (local time, past 2038 too) and, in debug mode, the program versions.
// Runs under the fixed time zone TZ=XST-8 (UTC+8, no daylight saving).
#include "QuillmarkMonitor/tests/monitorTestSupport.h"
#include "QuillmarkMonitor/aboutBox.h"
#include "QuillmarkMonitor/cheatCode.h"
#include "QuillmarkMonitor/components.h"
#include "QuillmarkMonitor/debugMode.h"
#include "QuillmarkMonitor/uiLanguage.h"
#include "QuillmarkUtil/core/wideText.h"
#include "QuillmarkUtil/ipc/stopSignal.h"
#include "testsupport/logFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>

namespace {
const DWORD boxTimeoutMs = 15000;

// The key poller that the first box starts lives until the program ends.
const auto* const shutdown = ::testing::AddGlobalTestEnvironment(new MonitorShutdown);

struct Shown {
    bool found = false;
    SeenBox box;
    bool closedFlagWhileOpen = true;
    bool secondOpenReturned = false;
    size_t windowsDuringSecondOpen = 0;
};

// Shows the box on this thread, as the monitor's window thread does, while
// another thread reads it and presses OK; optionally that thread first tries
// to open a second box.
Shown showAbout(bool inputTrySecondOpen = false) {
    Shown shown;
    std::thread reader([&shown, inputTrySecondOpen] {
        HWND window = waitForWindow(ABOUT_BOX_CAPTION, boxTimeoutMs);
        if (!window) return;
        shown.found = true;
        shown.box = readMessageBox(window);
        shown.closedFlagWhileOpen = aboutBoxClosed.load();
        if (inputTrySecondOpen) {
            std::atomic<bool> returned{false};
            std::thread second([&returned] {
                ShowMonitorAbout();
                returned.store(true);
            });
            for (int i = 0; i < 40 && !returned.load(); ++i) Sleep(50);
            Sleep(300);  // time for a second box to appear, were one opened
            shown.secondOpenReturned = returned.load();
            const std::vector<HWND> boxes = ownWindowsWithCaption(ABOUT_BOX_CAPTION);
            shown.windowsDuringSecondOpen = boxes.size();
            for (HWND box : boxes)
                if (box != window) clickOk(box);
            second.join();
        }
        clickOk(window);
    });
    ShowMonitorAbout();
    reader.join();
    return shown;
}

class AboutBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        data = freshFolder(L"資料-data");
        useDataFolder(data);
        debugModeOn.store(false);
        LanguageCode.store(languageEnglish);
    }
    void TearDown() override {
        debugModeOn.store(false);
        LanguageCode.store(languageTradChinese);
    }
    void addComponent(const std::wstring& inputFolder, const std::wstring& inputName, const wchar_t* inputVersion) {
        ::addComponent(data, inputFolder, inputName, inputVersion);
    }
    void writeCertDates(const std::string& inputContent) {
        writeTextFile(data + L"\\certdate.txt", inputContent);
    }
    std::wstring data;
};

const wchar_t publisher[] = L"Copyright © Velmora\n";
const wchar_t englishVersions[] =
    L"VelmoraQuillmark program version: 3.0.23.0721 \nMonitor version: 3.0.20.0309 \n";

TEST_F(AboutBoxTest, BothTemplatesInTheirLanguages) {
    addComponent(L"Vel\\Signer", L"網路銀行簽章元件", L"3.0.1");
    // 2023-11-14 22:13:20 UTC and 2050-01-01 00:00:00 UTC.
    writeCertDates("1700000000\n2524608000\n");
    struct Case {
        int32_t language;
        bool debug;
        std::wstring text;
    };
    const Case cases[] = {
        {languageEnglish, false,
         std::wstring(L"網路銀行簽章元件 Version:3.0.1 \n") + publisher +
             L"SSL Certificate valid from 2023-11-15 to 2050-01-01\n"},
        {languageEnglish, true,
         std::wstring(L"網路銀行簽章元件 Version:3.0.1 \n") + englishVersions + publisher +
             L"SSL Certificate valid from 2023-11-15 06:13:20 (UTC+0800) to 2050-01-01 08:00:00 (UTC+0800)\n"},
        {languageTradChinese, false,
         std::wstring(L"網路銀行簽章元件 版本：3.0.1 \n") + publisher + L"SSL憑證有效期自 2023-11-15 到 2050-01-01\n"},
        {languageJapanese, true,
         std::wstring(L"網路銀行簽章元件 バージョン：3.0.1 \n") +
             L"VelmoraQuillmark プログラムバージョン：3.0.23.0721 \nMonitor バージョン：3.0.20.0309 \n" + publisher +
             L"SSL証明書の有効期間 2023-11-15 06:13:20 (UTC+0800) から 2050-01-01 08:00:00 (UTC+0800)\n"},
        {languageSimpChinese, true,
         std::wstring(L"網路銀行簽章元件 版本：3.0.1 \n") +
             L"VelmoraQuillmark 主程式版本：3.0.23.0721 \nMonitor 版本：3.0.20.0309 \n" + publisher +
             L"SSL凭证有效期自 2023-11-15 06:13:20 (UTC+0800) 到 2050-01-01 08:00:00 (UTC+0800)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "language " << c.language << (c.debug ? ", debug" : ""));
        LanguageCode.store(c.language);
        debugModeOn.store(c.debug);
        const Shown shown = showAbout();
        ASSERT_TRUE(shown.found);
        EXPECT_EQ(shown.box.className, L"#32770");
        EXPECT_EQ(wideToUtf8(shown.box.text.c_str()), wideToUtf8(c.text.c_str()));
        EXPECT_FALSE(shown.closedFlagWhileOpen);
        EXPECT_TRUE(aboutBoxClosed.load());
    }
}

TEST_F(AboutBoxTest, WithoutTheDateFileBothDatesReadNull) {
    addComponent(L"Signer", L"簽章元件", L"1.0");
    for (bool debug : {false, true}) {
        debugModeOn.store(debug);
        const Shown shown = showAbout();
        ASSERT_TRUE(shown.found);
        EXPECT_NE(shown.box.text.find(L"SSL Certificate valid from null to null\n"), std::wstring::npos)
            << wideToUtf8(shown.box.text.c_str());
    }
}

TEST_F(AboutBoxTest, WithoutComponentsTheTextBeginsWithTheNextLine) {
    writeCertDates("1700000000\n4102444800\n");
    const Shown shown = showAbout();
    ASSERT_TRUE(shown.found);
    EXPECT_EQ(wideToUtf8(shown.box.text.c_str()),
              wideToUtf8((std::wstring(publisher) + L"SSL Certificate valid from 2023-11-15 to 2100-01-01\n").c_str()));
}

TEST_F(AboutBoxTest, ChangedFilesShowTheNextTimeTheBoxOpens) {
    addComponent(L"Signer", L"簽章元件", L"1.0");
    writeCertDates("1700000000\n2524608000\n");
    ASSERT_TRUE(showAbout().found);
    std::filesystem::remove_all(data + L"\\Signer");
    addComponent(L"Other", L"其他元件", nullptr);
    writeCertDates("2147483648\n4102444800\n");
    const Shown shown = showAbout();
    ASSERT_TRUE(shown.found);
    EXPECT_EQ(wideToUtf8(shown.box.text.c_str()),
              wideToUtf8((std::wstring(L"其他元件 Version: \n") + publisher +
                          L"SSL Certificate valid from 2038-01-19 to 2100-01-01\n")
                             .c_str()));
}

TEST_F(AboutBoxTest, PlaceholderTextInAComponentNameStays) {
    addComponent(L"Odd", L"=Publisher= =CertNotAfter=", L"=ServerVersion=");
    const Shown shown = showAbout();
    ASSERT_TRUE(shown.found);
    EXPECT_EQ(shown.box.text.rfind(L"=Publisher= =CertNotAfter= Version:=ServerVersion= \n", 0), 0u)
        << wideToUtf8(shown.box.text.c_str());
}

TEST_F(AboutBoxTest, ASecondOpenWhileOneIsShownDoesNothing) {
    addComponent(L"Signer", L"簽章元件", L"1.0");
    const Shown shown = showAbout(true);
    ASSERT_TRUE(shown.found);
    EXPECT_TRUE(shown.secondOpenReturned);
    EXPECT_EQ(shown.windowsDuringSecondOpen, 1u);
    // Once closed, the box opens again.
    EXPECT_TRUE(showAbout().found);
}
}  // namespace
