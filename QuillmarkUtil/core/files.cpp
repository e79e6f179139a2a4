// File tests, whole-file reads and copies (Windows paths). Texts returned are
// heap blocks released with free().
#include "QuillmarkUtil/core/files.h"
#include "QuillmarkUtil/core/log.h"
#include "QuillmarkUtil/core/report.h"
#include "QuillmarkUtil/core/wideText.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

bool fileExists(const wchar_t* inputFileName) {
    if (!inputFileName) {
        QM_NULL_PARAM("inputFileName");
        return false;
    }
    if (GetFileAttributesW(inputFileName) != INVALID_FILE_ATTRIBUTES) return true;
    DWORD error = GetLastError();
    // Any other failure (no right to look, a busy device) may hide a real file.
    return error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND;
}

char* readTextFile(const wchar_t* inputPath) {
    if (!inputPath) {
        logWarning("inputPath is null", "");
        return nullptr;
    }
    FILE* file = _wfopen(inputPath, L"r");
    if (!file) {
        logWarning("Read file pointer is null", "");
        return nullptr;
    }
    std::string text;
    char chunk[4096];
    size_t count;
    while ((count = fread(chunk, 1, sizeof chunk, file)) > 0) text.append(chunk, count);
    fclose(file);
    if (text.empty()) return nullptr;
    char* result = static_cast<char*>(malloc(text.size() + 1));
    if (!result) {
        QM_ALLOC_FAIL();
        return nullptr;
    }
    memcpy(result, text.c_str(), text.size() + 1);
    return result;
}

bool copyFile(const wchar_t* inputSource, const wchar_t* inputDestination) {
    if (!inputSource || !inputDestination) {
        QM_NULL_PARAM(!inputSource ? "inputSource" : "inputDestination");
        return false;
    }
    if (CopyFileW(inputSource, inputDestination, TRUE)) return true;
    DWORD error = GetLastError();
    wchar_t* text = nullptr;
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                   nullptr, error, 0, reinterpret_cast<LPWSTR>(&text), 0, nullptr);
    std::string message = text ? wideToUtf8(text) : std::to_string(error);
    if (text) LocalFree(text);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == ' '))
        message.pop_back();
    logError("Copyfile failed: ", message.c_str());
    return false;
}

int readFileToString(const wchar_t* inputPath, std::string& output) {
    FILE* file = inputPath ? _wfopen(inputPath, L"r") : nullptr;
    if (!file) return -1;
    // Text mode turns CR LF into LF; dropping every LF joins the lines.
    char chunk[4096];
    size_t count;
    while ((count = fread(chunk, 1, sizeof chunk, file)) > 0)
        for (size_t i = 0; i < count; ++i)
            if (chunk[i] != '\n') output += chunk[i];
    fclose(file);
    return 0;
}

std::pair<std::string, bool> QuillmarkParseCert(const wchar_t* inputPath) {
    std::string text;
    if (readFileToString(inputPath, text) != 0) return {std::string(), false};
    logNormal("QuillmarkParseCert cert: ", text.c_str());
    return {text, true};
}
