// The log lines a test produced, read the same way in both builds: from the
// real log files (LogFixture) under Wine, from the in-memory writers natively.
// Logging is on while a TestLog lives; lines from before it, and the lines
// that switching logging on writes, are not seen.
#pragma once
#include <string>
#include <vector>

#include "QuillmarkUtil/core/log.h"
#ifdef _WIN32
#include "testsupport/logFixture.h"
#else
#include "testsupport/nativeLogCapture.h"
#endif

class TestLog {
public:
    TestLog() {
#ifdef _WIN32
        fixture_.enable();
        linesBefore_ = fixture_.lines().size();  // the banner lines of setLog
#else
        setLog("QuillmarkTest");
        clearCapturedLog();
#endif
    }
    ~TestLog() {
        if (isLogEnabled()) disableLog();
    }
    TestLog(const TestLog&) = delete;
    TestLog& operator=(const TestLog&) = delete;

    // Each line as the front end wrote it: "[prefix][Tag] ", the message and the value.
    std::vector<std::string> taggedMessages() const {
#ifdef _WIN32
        const std::vector<std::string> lines = fixture_.lines();
        std::vector<std::string> result;
        for (size_t i = linesBefore_; i < lines.size(); i++) result.push_back(LogFixture::messageOf(lines[i]));
        return result;
#else
        return capturedLogLines();
#endif
    }
    // Each line without its prefix: the message followed by the value.
    std::vector<std::string> messages() const {
        std::vector<std::string> result;
        for (const std::string& line : taggedMessages()) result.push_back(withoutTag(line));
        return result;
    }
    std::vector<std::string> messagesContaining(const std::string& text) const {
        std::vector<std::string> found;
        for (const std::string& message : messages())
            if (message.find(text) != std::string::npos) found.push_back(message);
        return found;
    }
    bool contains(const std::string& text) const { return !messagesContaining(text).empty(); }

private:
    // Cuts "[prefix][Tag] " off a front-end line.
    static std::string withoutTag(const std::string& line) {
        const size_t tagEnd = line.find("] ");
        return tagEnd == std::string::npos ? line : line.substr(tagEnd + 2);
    }
#ifdef _WIN32
    LogFixture fixture_;
    size_t linesBefore_ = 0;
#endif
};
