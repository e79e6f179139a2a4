// The tray menu (see trayMenu.h).
#include "QuillmarkMonitor/trayMenu.h"
#include "QuillmarkMonitor/commandIds.h"
#include "QuillmarkMonitor/debugMode.h"
#include "QuillmarkMonitor/keeperState.h"
#include "QuillmarkMonitor/menuSettings.h"
#include "QuillmarkMonitor/uiLanguage.h"
#include "QuillmarkMonitor/uiStrings.h"

namespace {
struct LanguageEntry {
    int32_t code;
    UINT command;
    UiText text;
};

// In menu order.
const LanguageEntry languageEntries[] = {
    {languageTradChinese, commandTradChinese, UiText::languageTradChinese},
    {languageEnglish, commandEnglish, UiText::languageEnglish},
    {languageJapanese, commandJapanese, UiText::languageJapanese},
    {languageSimpChinese, commandSimpChinese, UiText::languageSimpChinese},
};

void appendEntry(HMENU inputMenu, UINT inputCommand, UiText inputText, bool inputChecked = false) {
    AppendMenuW(inputMenu, MF_STRING | (inputChecked ? MF_CHECKED : MF_UNCHECKED), inputCommand, uiText(inputText));
}
}  // namespace

HMENU buildTrayMenu() {
    HMENU menu = CreatePopupMenu();
    if (!menu) return nullptr;
    HMENU languageMenu = CreatePopupMenu();
    if (!languageMenu) {
        DestroyMenu(menu);
        return nullptr;
    }

    if (mainProgramRunning.load()) {
        appendEntry(menu, commandStop, UiText::menuStop);
        appendEntry(menu, commandRestart, UiText::menuRestart);
    } else {
        appendEntry(menu, commandStart, UiText::menuStart);
    }

    const int32_t language = LanguageCode.load();
    for (const LanguageEntry& entry : languageEntries)
        appendEntry(languageMenu, entry.command, entry.text, entry.code == language);
    AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(languageMenu), uiText(UiText::menuLanguage));

    appendEntry(menu, commandManualUpdate, UiText::menuManualUpdateCheck);
    appendEntry(menu, commandAutoUpdate, UiText::menuAutoUpdateCheck, autocheckupdate.load());
    appendEntry(menu, commandAbout, UiText::menuAbout);
    if (debugModeOn.load()) {
        AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        appendEntry(menu, commandScreenshots, UiText::menuScreenshots, isScreenShot.load());
        appendEntry(menu, commandDebugOffMenu, UiText::menuTurnOffDebugMode);
    }
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    appendEntry(menu, commandQuit, UiText::menuQuit);
    return menu;
}

void showTrayMenu(HWND inputWindow) {
    HMENU menu = buildTrayMenu();
    if (!menu) return;
    POINT cursor = {};
    GetCursorPos(&cursor);
    SetForegroundWindow(inputWindow);
    TrackPopupMenu(menu, TPM_RIGHTALIGN, cursor.x, cursor.y, 0, inputWindow, nullptr);
    // Frees the language submenu with it.
    DestroyMenu(menu);
}
