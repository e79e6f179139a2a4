// The tray menu as the user sees it: entries, command ids, check marks and
// texts for the service running or stopped, debug mode on or off, both
// settings and every language; and the real popup tracked for a window, read
// back while it is shown, with the chosen entry arriving as WM_COMMAND.
#include "QuillmarkMonitor/commandIds.h"
#include "QuillmarkMonitor/debugMode.h"
#include "QuillmarkMonitor/keeperState.h"
#include "QuillmarkMonitor/menuSettings.h"
#include "QuillmarkMonitor/tests/menuReader.h"
#include "QuillmarkMonitor/trayMenu.h"
#include "QuillmarkMonitor/uiLanguage.h"
#include "QuillmarkMonitor/uiStrings.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <map>
#include <thread>
#include <vector>

namespace {
using TextOf = std::function<std::wstring(UiText)>;

struct MenuState {
    bool running;
    bool debug;
    bool screenshots;
    bool autoUpdate;
    int32_t language;
};

void applyState(const MenuState& inputState) {
    mainProgramRunning.store(inputState.running);
    debugModeOn.store(inputState.debug);
    isScreenShot.store(inputState.screenshots);
    autocheckupdate.store(inputState.autoUpdate);
    LanguageCode.store(inputState.language);
    loadUiStrings();
}

MenuEntry item(unsigned inputId, const std::wstring& inputText, bool inputChecked = false) {
    MenuEntry entry;
    entry.id = inputId;
    entry.text = inputText;
    entry.checked = inputChecked;
    return entry;
}

MenuEntry separator() {
    MenuEntry entry;
    entry.separator = true;
    return entry;
}

// What the menu must hold for the state, with the texts of the language.
std::vector<MenuEntry> expectedMenu(const MenuState& inputState, const TextOf& text) {
    std::vector<MenuEntry> menu;
    if (inputState.running) {
        menu.push_back(item(commandStop, text(UiText::menuStop)));
        menu.push_back(item(commandRestart, text(UiText::menuRestart)));
    } else {
        menu.push_back(item(commandStart, text(UiText::menuStart)));
    }
    MenuEntry language;
    language.text = text(UiText::menuLanguage);
    language.submenu = {
        item(commandTradChinese, text(UiText::languageTradChinese), inputState.language == 1),
        item(commandEnglish, text(UiText::languageEnglish), inputState.language == 2),
        item(commandJapanese, text(UiText::languageJapanese), inputState.language == 4),
        item(commandSimpChinese, text(UiText::languageSimpChinese), inputState.language == 8),
    };
    menu.push_back(language);
    menu.push_back(item(commandManualUpdate, text(UiText::menuManualUpdateCheck)));
    menu.push_back(item(commandAutoUpdate, text(UiText::menuAutoUpdateCheck), inputState.autoUpdate));
    menu.push_back(item(commandAbout, text(UiText::menuAbout)));
    if (inputState.debug) {
        menu.push_back(separator());
        menu.push_back(item(commandScreenshots, text(UiText::menuScreenshots), inputState.screenshots));
        menu.push_back(item(commandDebugOffMenu, text(UiText::menuTurnOffDebugMode)));
    }
    menu.push_back(separator());
    menu.push_back(item(commandQuit, text(UiText::menuQuit)));
    return menu;
}

// The English texts as a user reads them.
std::wstring englishText(UiText inputRole) {
    static const std::map<UiText, std::wstring> texts = {
        {UiText::menuStart, L"Start"},
        {UiText::menuStop, L"Stop"},
        {UiText::menuRestart, L"Restart"},
        {UiText::menuAbout, L"About"},
        {UiText::menuLanguage, L"Language"},
        {UiText::menuQuit, L"Quit"},
        {UiText::languageTradChinese, L"TradChinese"},
        {UiText::languageEnglish, L"English"},
        {UiText::languageJapanese, L"Japanese"},
        {UiText::languageSimpChinese, L"SimpChinese"},
        {UiText::menuScreenshots, L"Screenshots"},
        {UiText::menuTurnOffDebugMode, L"Turn off debug mode"},
        {UiText::menuManualUpdateCheck, L"Manually check for updates"},
        {UiText::menuAutoUpdateCheck, L"Automatically check for updates"},
    };
    return texts.at(inputRole);
}

std::vector<MenuEntry> builtMenu() {
    HMENU menu = buildTrayMenu();
    EXPECT_NE(menu, nullptr);
    std::vector<MenuEntry> entries = readMenu(menu);
    DestroyMenu(menu);
    return entries;
}

struct MenuCase {
    const char* name;
    MenuState state;
};

const MenuCase englishCases[] = {
    {"stoppedDefaults", {false, false, false, true, languageEnglish}},
    {"runningAutoOff", {true, false, false, false, languageEnglish}},
    {"runningDebugScreenshotsOff", {true, true, false, true, languageEnglish}},
    {"stoppedDebugScreenshotsOn", {false, true, true, false, languageEnglish}},
    // Screenshots on outside debug mode: the entry stays hidden.
    {"runningScreenshotsWithoutDebug", {true, false, true, true, languageEnglish}},
};

TEST(TrayMenuTest, EntriesIdsAndCheckMarksFollowTheState) {
    for (const MenuCase& test : englishCases) {
        SCOPED_TRACE(test.name);
        applyState(test.state);
        EXPECT_EQ(builtMenu(), expectedMenu(test.state, englishText));
    }
}

TEST(TrayMenuTest, EveryLanguageHasItsTextsAndItsEntryChecked) {
    for (int32_t language : {languageTradChinese, languageEnglish, languageJapanese, languageSimpChinese}) {
        SCOPED_TRACE(language);
        const MenuState state = {true, true, true, true, language};
        applyState(state);
        const TextOf builtIn = [language](UiText inputRole) { return std::wstring(builtInUiText(language, inputRole)); };
        EXPECT_EQ(builtMenu(), expectedMenu(state, builtIn));
    }
}

// A few texts as the user reads them, outside the English column.
TEST(TrayMenuTest, TextsOfOtherLanguagesAsShown) {
    struct Shown {
        int32_t language;
        size_t index;  // entry of the running menu without debug mode
        std::wstring text;
    };
    const Shown cases[] = {
        {languageJapanese, 2, L"語言"},
        {languageJapanese, 7, L"中止"},
        {languageSimpChinese, 0, L"停止"},
        {languageTradChinese, 1, L"重新啟動"},
    };
    for (const Shown& test : cases) {
        SCOPED_TRACE(testing::Message() << "language " << test.language << ", entry " << test.index);
        applyState({true, false, false, true, test.language});
        const std::vector<MenuEntry> menu = builtMenu();
        ASSERT_GT(menu.size(), test.index);
        EXPECT_EQ(menu[test.index].text, test.text);
    }
    applyState({false, false, false, true, languageSimpChinese});
    const std::vector<MenuEntry> menu = builtMenu();
    ASSERT_GE(menu.size(), 2u);
    ASSERT_EQ(menu[1].submenu.size(), 4u);
    EXPECT_EQ(menu[1].submenu[3].text, L"简体中文");
    EXPECT_TRUE(menu[1].submenu[3].checked);
}

std::vector<unsigned> receivedCommands;

LRESULT CALLBACK recordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND) receivedCommands.push_back(LOWORD(wParam));
    return DefWindowProcW(window, message, wParam, lParam);
}

// The popup that showTrayMenu tracks, read from its own window while shown,
// for the service running and stopped, with and without debug mode; the last
// entry chosen by keys arrives at the window as WM_COMMAND.
TEST(TrayMenuTest, ShownPopupHoldsTheEntriesAndSendsTheChoice) {
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = recordingProc;
    windowClass.lpszClassName = L"trayMenuTestWindow";
    RegisterClassW(&windowClass);
    HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);

    const MenuState states[] = {
        {true, false, false, true, languageEnglish},
        {false, false, false, true, languageEnglish},
        {true, true, true, false, languageEnglish},
        {false, true, false, true, languageEnglish},
    };
    for (const MenuState& state : states) {
        SCOPED_TRACE(testing::Message() << "running " << state.running << ", debug " << state.debug);
        applyState(state);
        std::vector<MenuEntry> shown;
        std::atomic<bool> found{false};
        std::thread chooser([&] {
            for (int i = 0; i < 100 && !found.load(); i++) {
                Sleep(50);
                HWND popup = FindWindowW(L"#32768", nullptr);
                if (!popup || !IsWindowVisible(popup)) continue;
                HMENU menu = reinterpret_cast<HMENU>(SendMessageW(popup, MN_GETHMENU, 0, 0));
                if (!menu) continue;
                shown = readMenu(menu);
                found.store(true);
                PostMessageW(popup, WM_KEYDOWN, VK_UP, 0);
                PostMessageW(popup, WM_KEYDOWN, VK_RETURN, 0);
            }
        });
        receivedCommands.clear();
        showTrayMenu(window);
        chooser.join();
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);

        ASSERT_TRUE(found.load());
        EXPECT_EQ(shown, expectedMenu(state, englishText));
        EXPECT_EQ(receivedCommands, std::vector<unsigned>{commandQuit});
    }
    DestroyWindow(window);
    UnregisterClassW(windowClass.lpszClassName, nullptr);
}
}  // namespace
