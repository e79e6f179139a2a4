// The interface texts in four languages and the process-wide buffers that
// hold the current language's texts (512 wide characters each, always
// terminated). loadUiStrings runs on the window thread, which reads the
// buffers directly; other threads copy a text with copyUiText.
#pragma once
#include <cstddef>
#include <cstdint>

enum class UiText {
    menuStart,
    menuStop,
    menuRestart,
    menuAbout,
    menuLanguage,
    menuQuit,
    languageTradChinese,   // the entry for code 1
    languageEnglish,       // code 2
    languageJapanese,      // code 4
    languageSimpChinese,   // code 8
    menuScreenshots,       // also the word in screenshot file names
    menuTurnOffDebugMode,
    menuManualUpdateCheck,
    menuAutoUpdateCheck,
    componentVersionLabel, // About: before each component's version
    versionLines,          // About, debug mode: service and monitor versions
    certificateLine,       // About: the certificate's validity dates
    count
};
constexpr size_t uiTextCount = static_cast<size_t>(UiText::count);
constexpr size_t uiTextRoom = 512;

extern wchar_t uiStrings[uiTextCount][uiTextRoom];

// The built-in text of a role in a language; NULL for a code other than 1, 2, 4, 8.
const wchar_t* builtInUiText(int32_t inputLanguageCode, UiText inputRole);
// Copies every text of LanguageCode's column into its buffer; any other code
// leaves the buffers as they are.
void loadUiStrings();
// The buffer of a role (window thread).
const wchar_t* uiText(UiText inputRole);
// A copy of a role's buffer that a language switch cannot tear (any thread).
void copyUiText(UiText inputRole, wchar_t* output, size_t inputRoom);
