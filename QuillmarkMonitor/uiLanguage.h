// The interface language: the process-wide code and its stored choice in
// "CurrentLanguage.txt" of the data folder. Runs on the window thread; the
// code itself is one atomic value that any thread may read.
#pragma once
#include <atomic>
#include <cstdint>

// 1 Traditional Chinese (the default), 2 English, 4 Japanese, 8 Simplified Chinese.
enum : int32_t {
    languageTradChinese = 1,
    languageEnglish = 2,
    languageJapanese = 4,
    languageSimpChinese = 8,
};
extern std::atomic<int32_t> LanguageCode;

// Sets LanguageCode from the file's first line; Traditional Chinese when the
// file cannot be opened, unchanged when the line names no language.
void readCurrentLanguage();
// Rewrites the file with the current code's line (CR LF on disk).
void writeCurrentLanguage();
// LanguageCode := code, writeCurrentLanguage, loadUiStrings.
void switchLanguage(int32_t inputCode);
// Logs the system's language; sets nothing and never throws.
void detectSystemLanguage();

// What detectSystemLanguage logs for a lower-case locale name: the message
// ("Language: " or "Language (default): ") and the language word.
struct DetectedLanguage {
    const char* message;
    const char* language;
};
DetectedLanguage languageOfLocaleName(const char* inputLowerName);
