// Log front end: finds the settings file, keeps the program's prefix and the
// enabled flag, and writes every line at level 5 as "[prefix][Tag] message"
// followed directly by the value.
// The flag is read without a lock and swapped atomically; the prefix is
// changed only while logging is off, under its own lock.
#include "QuillmarkUtil/core/log.h"
#include "QuillmarkUtil/core/folders.h"
#include "QuillmarkUtil/core/files.h"
#include "QuillmarkUtil/core/orvLog.h"
#include "QuillmarkUtil/core/report.h"
#include "QuillmarkUtil/core/wideText.h"

#include <windows.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {
std::atomic<bool> enabled{false};
char prefix[64] = "";
SRWLOCK prefixLock = SRWLOCK_INIT;

const char settingsName[] = "VelmoraQuillmark.ini";
const size_t pathRoom = 512;
const int frontLevel = 5;

// The settings file in the program's folder, the Windows folder or the user's
// temporary folder, whichever exists first; "" when none does.
std::wstring findSettingsFile() {
    std::wstring name = utf8ToWide(settingsName);
    std::wstring candidates[3];
    wchar_t path[pathRoom];

    if (wchar_t* folder = getModuleDirectory()) {
        path[0] = L'\0';
        appendWideString(path, folder);
        appendWideString(path, L"\\");
        appendWideString(path, name.c_str());
        candidates[0] = path;
        free(folder);
    }
    wchar_t windowsFolder[MAX_PATH] = {};
    UINT length = GetWindowsDirectoryW(windowsFolder, MAX_PATH);
    if (length > 0 && length < MAX_PATH) {
        path[0] = L'\0';
        appendWideString(path, windowsFolder);
        appendWideString(path, L"\\");
        appendWideString(path, name.c_str());
        candidates[1] = path;
    }
    if (wchar_t* temp = getUserTempPath()) {
        path[0] = L'\0';
        appendWideString(path, temp);
        size_t used = wcslen(path);
        if (used == 0 || path[used - 1] != L'\\') appendWideString(path, L"\\");
        appendWideString(path, name.c_str());
        candidates[2] = path;
        free(temp);
    }
    for (const std::wstring& candidate : candidates)
        if (!candidate.empty() && fileExists(candidate.c_str())) return candidate;
    return std::wstring();
}

void writeTagged(const char* tag, const char* message, const char* value) {
    if (!enabled.load()) return;
    if (!message) message = "";
    if (!value) value = "";
    AcquireSRWLockShared(&prefixLock);
    int size = snprintf(nullptr, 0, "[%s]%s %s", prefix, tag, message);
    char* composed = size >= 0 ? static_cast<char*>(malloc(size + 1)) : nullptr;
    if (composed) snprintf(composed, size + 1, "[%s]%s %s", prefix, tag, message);
    ReleaseSRWLockShared(&prefixLock);
    if (!composed) {
        // The report goes through this writer again: when its own block
        // cannot be had either, its lines are dropped instead of recursing.
        static thread_local bool reporting = false;
        if (!reporting) {
            reporting = true;
            QM_ALLOC_FAIL();
            reporting = false;
        }
        return;
    }
    writeLog(frontLevel, "%s%s", composed, value);
    free(composed);
}

void writeTaggedInt(const char* tag, const char* message, int32_t value) {
    if (!enabled.load()) return;
    char text[16];
    snprintf(text, sizeof text, "%d", static_cast<int>(value));
    writeTagged(tag, message, text);
}
}  // namespace

bool setLog(const char* inputPrefixName) {
    if (enabled.load()) return true;
    if (!inputPrefixName) {
        QM_NULL_PARAM("inputPrefixName");
        return false;
    }
    AcquireSRWLockExclusive(&prefixLock);
    snprintf(prefix, sizeof prefix, "%s", inputPrefixName);
    ReleaseSRWLockExclusive(&prefixLock);

    std::wstring found = findSettingsFile();
    int code = initLog(found.empty() ? settingsName : wideToUtf8(found.c_str()).c_str());
    writeLog(frontLevel, "%s %d %s Compile Time : %s %s", __FILE_NAME__, __LINE__, "setLog", __DATE__, __TIME__);
    enabled.exchange(code == 0);
    if (enabled.load()) logNormal("Log state: ", "Enable");
    return enabled.load();
}

void disableLog() {
    logNormal("Log state: ", "Disable");
    enabled.exchange(false);
    resetLogSettings();
}

void closeLog() {
    enabled.exchange(false);
    closeLogSettings();
}

bool isLogEnabled() { return enabled.load(); }

void logNormal(const char* inputMessage, const char* inputValue) { writeTagged("[Normal]", inputMessage, inputValue); }

void logNormalInt(const char* inputMessage, int32_t inputValue) { writeTaggedInt("[Normal]", inputMessage, inputValue); }

void logNormalWide(const char* inputMessage, const wchar_t* inputValue) {
    if (!enabled.load()) return;
    writeTagged("[Normal]", inputMessage, wideToCurrentCodePage(inputValue).c_str());
}

void logWarning(const char* inputMessage, const char* inputValue) { writeTagged("[Warning]", inputMessage, inputValue); }

void logWarningInt(const char* inputMessage, int32_t inputValue) { writeTaggedInt("[Warning]", inputMessage, inputValue); }

void logError(const char* inputMessage, const char* inputValue) { writeTagged("[Error]", inputMessage, inputValue); }

void logErrorInt(const char* inputMessage, int32_t inputValue) { writeTaggedInt("[Error]", inputMessage, inputValue); }
