// Real-log fixture for tests (see logFixture.h).
#include "testsupport/logFixture.h"
#include "QuillmarkUtil/core/log.h"

#include <windows.h>

#include <algorithm>
#include <fstream>
#include <sstream>

std::wstring testProgramFolder() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    return folder.substr(0, folder.find_last_of(L'\\'));
}

void writeTextFile(const std::wstring& path, const std::string& text) {
    std::ofstream out(path.c_str(), std::ios::binary | std::ios::trunc);
    out << text;
}

std::string readWholeFile(const std::wstring& path) {
    std::ifstream in(path.c_str(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

namespace {
std::string narrow(const std::wstring& text) {
    int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string out(size > 0 ? size - 1 : 0, '\0');
    if (size > 1) WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, &out[0], size, nullptr, nullptr);
    return out;
}

std::vector<std::wstring> logFiles(const std::wstring& folder) {
    std::vector<std::wstring> files;
    for (const std::wstring& name : fileNamesIn(folder)) files.push_back(folder + L"\\" + name);
    return files;
}
}  // namespace

std::vector<std::wstring> fileNamesIn(const std::wstring& folder) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(found.cFileName);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    std::sort(names.begin(), names.end());
    return names;
}

LogFixture::LogFixture(int level, const std::string& extraSettings) {
    std::wstring folder = testProgramFolder();
    settingsPath_ = folder + L"\\VelmoraQuillmark.ini";
    logFolder_ = folder + L"\\logs";
    CreateDirectoryW(logFolder_.c_str(), nullptr);
    for (const std::wstring& file : logFiles(logFolder_)) DeleteFileW(file.c_str());
    std::string settings = "[VelmoraQuillmark]\r\nLog File=" + narrow(logFileSetting()) +
                           "\r\nLog Level=" + std::to_string(level) + "\r\n" + extraSettings;
    writeTextFile(settingsPath_, settings);
}

LogFixture::~LogFixture() {
    if (isLogEnabled()) disableLog();
    DeleteFileW(settingsPath_.c_str());
}

bool LogFixture::enable(const char* prefix) { return setLog(prefix); }

std::vector<std::string> LogFixture::lines() const {
    std::vector<std::string> all;
    for (const std::wstring& file : logFiles(logFolder_)) {
        std::istringstream text(readWholeFile(file));
        std::string line;
        while (std::getline(text, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            all.push_back(line);
        }
    }
    return all;
}

std::vector<std::string> LogFixture::linesContaining(const std::string& text) const {
    std::vector<std::string> found;
    for (const std::string& line : lines())
        if (line.find(text) != std::string::npos) found.push_back(line);
    return found;
}

std::string LogFixture::messageOf(const std::string& line) {
    size_t ids = line.find("] ", line.find(" ["));
    // The ids bracket is the one of the form [ppppp-ttttt].
    size_t open = line.find('[');
    while (open != std::string::npos) {
        if (open + 13 <= line.size() && line[open + 6] == '-' && line[open + 12] == ']') {
            return line.substr(open + 14);
        }
        open = line.find('[', open + 1);
    }
    return ids == std::string::npos ? line : line.substr(ids + 2);
}
