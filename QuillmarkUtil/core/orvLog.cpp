// OrvLog: settings from "VelmoraQuillmark.ini", one line per call appended to
// the dated log file under "Global\OrvLog".
// The settings are process-wide; a process-local lock keeps writers from
// reading them while initLog or resetLogSettings change them, and keeps the
// threads of this process in line when the machine-wide mutex is missing.
#include "QuillmarkUtil/core/orvLog.h"
#include "QuillmarkUtil/core/logMutex.h"
#include "QuillmarkUtil/core/utf8File.h"
#include "QuillmarkUtil/core/wideText.h"

#include <windows.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
struct LogSettings {
    char logFile[128] = "C:\\OrvLog.log";
    int32_t maxSize = 0;
    int32_t level = 0;
    int32_t initialised = 0;
    int32_t rollCounter = 0;  // grows only, never reset, per process
    HANDLE mutex = nullptr;
};

LogSettings settings;
SRWLOCK settingsLock = SRWLOCK_INIT;

const char defaultLogFile[] = "C:\\OrvLog.log";
const char* const levelTags[6] = {"", "[FATAL]", "[ERROR]", "[WARN ]", "[INFO ]", "[DEBUG]"};
const size_t pathRoom = 260;

const char* tagOf(int level) { return level >= 0 && level <= 5 ? levelTags[level] : ""; }

bool isBareName(const char* path) { return !strchr(path, '/') && !strchr(path, '\\'); }

std::string folderAndName(const std::wstring& folder, const char* name) {
    return (wideToUtf8(folder.c_str()) + name).substr(0, pathRoom - 1);
}

std::string expanded(const wchar_t* text) {
    wchar_t buffer[pathRoom] = {};
    DWORD count = ExpandEnvironmentStringsW(text, buffer, pathRoom);
    if (count == 0 || count > pathRoom) return std::string();
    return wideToUtf8(buffer);
}

// The settings file for a bare name: the first candidate that has "Log File",
// else the last one tried.
std::string settingsFileFor(const char* name) {
    char probe[128];
    wchar_t windowsFolder[pathRoom] = {};
    UINT length = GetWindowsDirectoryW(windowsFolder, pathRoom);
    std::string candidate = folderAndName(length > 0 && length < pathRoom ? windowsFolder : L"", "\\");
    candidate = (candidate + name).substr(0, pathRoom - 1);
    if (readIniValue("Log File", probe, sizeof probe, candidate.c_str()) == iniValueRead) return candidate;
    candidate = (expanded(L"%HOMEDRIVE%%HOMEPATH%\\") + name).substr(0, pathRoom - 1);
    if (readIniValue("Log File", probe, sizeof probe, candidate.c_str()) == iniValueRead) return candidate;
    return (expanded(L"%HOMEDRIVE%\\tmp\\") + name).substr(0, pathRoom - 1);
}

// Size of the file, or -1 when it does not exist or cannot be read.
long long fileSize(const std::string& name) {
    FILE* file = openUtf8File(name.c_str(), "rb");
    if (!file) return -1;
    long long size = -1;
    if (fseek(file, 0, SEEK_END) == 0) size = ftell(file);
    fclose(file);
    return size;
}

std::string currentLogFileName(const SYSTEMTIME& local) {
    std::string name = logFileNameFor(settings.logFile, local.wYear, local.wMonth, local.wDay, settings.rollCounter);
    if (settings.maxSize <= 0) return name;
    for (long long size = fileSize(name); size > settings.maxSize; size = fileSize(name)) {
        ++settings.rollCounter;
        name = logFileNameFor(settings.logFile, local.wYear, local.wMonth, local.wDay, settings.rollCounter);
    }
    return name;
}

void replaceLogMutex() {
    if (settings.mutex) CloseHandle(settings.mutex);
    settings.mutex = openLogMutex();
}
}  // namespace

int initLog(const char* inputPath) {
    const char* given = inputPath ? inputPath : "";
    std::string path;
    int levelCode;
    int level;
    {
        AcquireSRWLockExclusive(&settingsLock);
        if (settings.initialised == 1) {
            ReleaseSRWLockExclusive(&settingsLock);
            return -1;
        }
        path = isBareName(given) ? settingsFileFor(given) : std::string(given);

        if (readIniValue("Log File", settings.logFile, sizeof settings.logFile, path.c_str()) != iniValueRead)
            strcpy(settings.logFile, defaultLogFile);
        char number[64];
        settings.maxSize = readIniValue("Log MaxSize", number, sizeof number, path.c_str()) == iniValueRead
                               ? atoi(number) : 0;
        char levelText[16];
        levelCode = readIniValue("Log Level", levelText, sizeof levelText, path.c_str());
        settings.level = levelCode == iniValueRead ? atoi(levelText) : 0;
        settings.initialised = levelCode == iniValueRead ? 1 : 0;
        level = settings.level;
        replaceLogMutex();
        ReleaseSRWLockExclusive(&settingsLock);
    }
    if (levelCode == iniValueRead) writeLog(level, "Log Enable '%s'", path.c_str());
    return levelCode;
}

void resetLogSettings() {
    AcquireSRWLockExclusive(&settingsLock);
    settings.initialised = 0;
    settings.level = 0;
    replaceLogMutex();
    ReleaseSRWLockExclusive(&settingsLock);
}

void closeLogSettings() {
    AcquireSRWLockExclusive(&settingsLock);
    settings.initialised = 0;
    settings.level = 0;
    if (settings.mutex) CloseHandle(settings.mutex);
    settings.mutex = nullptr;
    ReleaseSRWLockExclusive(&settingsLock);
}

int writeLog(int inputLevel, const char* inputFormat, ...) {
    AcquireSRWLockExclusive(&settingsLock);
    if (inputLevel > settings.level) {
        ReleaseSRWLockExclusive(&settingsLock);
        return -2;
    }
    bool owned = false;
    if (settings.mutex) {
        DWORD waited = WaitForSingleObject(settings.mutex, INFINITE);
        // An abandoned mutex is ours all the same: its holder died mid-line.
        owned = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
    }
    SYSTEMTIME local;
    SYSTEMTIME system;
    GetLocalTime(&local);
    GetSystemTime(&system);
    std::string name = currentLogFileName(local);
    FILE* file = openUtf8File(name.c_str(), "a");
    if (file) {
        char stamp[64];
        snprintf(stamp, sizeof stamp, "%d-%02d-%02d %02d:%02d:%02d.%03lu", local.wYear, local.wMonth, local.wDay,
                 local.wHour, local.wMinute, local.wSecond, static_cast<unsigned long>(system.wMilliseconds));
        fprintf(file, "%s %s [%05lu-%05lu] ", stamp, tagOf(inputLevel),
                static_cast<unsigned long>(GetCurrentProcessId() % 100000),
                static_cast<unsigned long>(GetCurrentThreadId() % 100000));
        va_list arguments;
        va_start(arguments, inputFormat);
        vfprintf(file, inputFormat ? inputFormat : "", arguments);
        va_end(arguments);
        fputs("\n", file);
        fclose(file);
    }
    if (owned) ReleaseMutex(settings.mutex);
    ReleaseSRWLockExclusive(&settingsLock);
    return 0;
}
