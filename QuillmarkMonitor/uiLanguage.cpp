// The interface language and its stored choice (see uiLanguage.h). The file
// is opened by its UTF-16 path, so a data folder outside ASCII names it right.
#include "QuillmarkMonitor/uiLanguage.h"
#include "QuillmarkMonitor/monitorValues.h"
#include "QuillmarkMonitor/uiStrings.h"
#include "QuillmarkUtil/core/log.h"
#include "QuillmarkUtil/core/textTools.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale>
#include <stdexcept>
#include <string>

std::atomic<int32_t> LanguageCode{languageTradChinese};

namespace {
const wchar_t languageFileName[] = L"\\CurrentLanguage.txt";

struct LanguageLine {
    const char* line;
    int32_t code;
};
// In the order the first line is compared.
const LanguageLine languageLines[] = {
    {"Traditional Chinese", languageTradChinese},
    {"Simplified Chinese", languageSimpChinese},
    {"English", languageEnglish},
    {"Japanese", languageJapanese},
};

std::wstring languageFilePath() {
    return std::wstring(monitorDataFolder()) + languageFileName;
}

const char* lineOfCode(int32_t inputCode) {
    for (const LanguageLine& entry : languageLines)
        if (entry.code == inputCode) return entry.line;
    return languageLines[0].line;
}
}  // namespace

void readCurrentLanguage() {
    FILE* file = _wfopen(languageFilePath().c_str(), L"r");
    if (!file) {
        LanguageCode.store(languageTradChinese);
        return;
    }
    std::string line;
    for (int c = fgetc(file); c != EOF && c != '\n'; c = fgetc(file)) line += static_cast<char>(c);
    fclose(file);
    for (const LanguageLine& entry : languageLines) {
        if (line == entry.line) {
            LanguageCode.store(entry.code);
            return;
        }
    }
}

void writeCurrentLanguage() {
    FILE* file = _wfopen(languageFilePath().c_str(), L"w");
    if (!file) return;
    fprintf(file, "%s\n", lineOfCode(LanguageCode.load()));
    fclose(file);
}

void switchLanguage(int32_t inputCode) {
    LanguageCode.store(inputCode);
    writeCurrentLanguage();
    loadUiStrings();
}

DetectedLanguage languageOfLocaleName(const char* inputLowerName) {
    const std::string name = inputLowerName ? inputLowerName : "";
    auto contains = [&name](const char* word) { return name.find(word) != std::string::npos; };
    if (contains("chinese"))
        return {"Language: ", contains("simplified") ? "Language_SimpChinese" : "Language_TradChinese"};
    if (contains("english")) return {"Language: ", "Language_English"};
    if (name.size() > 1 && name.compare(0, 2, "ja") == 0) return {"Language: ", "Language_Japan"};
    return {"Language (default): ", "Language_English"};
}

void detectSystemLanguage() {
    // The user's default for all categories; it stays so for the rest of the run.
    const char* runtimeName = setlocale(LC_ALL, "");
    std::string localeName;
    try {
        if (!runtimeName) throw std::runtime_error("bad locale name");
        localeName = std::locale(runtimeName).name();
    } catch (const std::exception& error) {
        // This runtime's std::locale knows only "C" and "POSIX": the name the
        // C runtime gave is still the system's language, so go on with it.
        logWarning("Locale probe failed: ", error.what());
        localeName = runtimeName ? runtimeName : "";
    }
    char buffer[512];
    copyString(buffer, sizeof buffer, localeName.c_str());
    char* lower = toLowerDup(buffer);
    logNormal("Detect language: ", lower ? lower : buffer);
    const DetectedLanguage detected = languageOfLocaleName(lower ? lower : "");
    logNormal(detected.message, detected.language);
    free(lower);
}
