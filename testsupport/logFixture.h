// Turns the real log on for one test program and reads back what it wrote.
//
// The settings file "VelmoraQuillmark.ini" is written next to the test program
// (each test program runs from a folder of its own), with "Log Level" 5 unless
// asked otherwise and "Log File" in a "logs" folder beside it, so programs the
// test starts from the same folder log into the same file.
#pragma once
#include <gtest/gtest.h>
#include <string>
#include <vector>

class LogFixture {
public:
    // Writes the settings file and removes earlier log files; logging itself is
    // switched on by enable() or by the code under test calling setLog.
    explicit LogFixture(int level = 5, const std::string& extraSettings = "");
    ~LogFixture();  // switches logging off and removes the settings file

    bool enable(const char* prefix = "QuillmarkTest");
    // Every line of every log file written so far, in file name order.
    std::vector<std::string> lines() const;
    // Lines that contain the given text.
    std::vector<std::string> linesContaining(const std::string& text) const;
    bool contains(const std::string& text) const { return !linesContaining(text).empty(); }
    // The text after the line prefix "<date> <time> <tag> [ppppp-ttttt] ".
    static std::string messageOf(const std::string& line);

    std::wstring settingsPath() const { return settingsPath_; }
    std::wstring logFolder() const { return logFolder_; }
    std::wstring logFileSetting() const { return logFolder_ + L"\\test.log"; }

private:
    std::wstring settingsPath_;
    std::wstring logFolder_;
};

// The folder of the running test program, without a trailing "\".
std::wstring testProgramFolder();
// Writes a narrow text to a file, replacing it.
void writeTextFile(const std::wstring& path, const std::string& text);
std::string readWholeFile(const std::wstring& path);
// The names (without the folder) of the files directly in a folder, sorted.
std::vector<std::wstring> fileNamesIn(const std::wstring& folder);
