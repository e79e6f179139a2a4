// The log lines a test produced, in both builds: under Wine the real log file
// (LogFixture, "Log Level" 5), natively the in-memory writers.
#pragma once
#include <string>
#include <vector>

#ifdef _WIN32
#include "testsupport/logFixture.h"

class CapturedLog {
public:
    CapturedLog() { fixture_.enable(); }
    std::vector<std::string> linesWith(const std::string& text) const { return fixture_.linesContaining(text); }

private:
    LogFixture fixture_;
};
#else
#include "testsupport/nativeLogCapture.h"

class CapturedLog {
public:
    CapturedLog() { clearCapturedLog(); }
    std::vector<std::string> linesWith(const std::string& text) const {
        std::vector<std::string> found;
        for (const std::string& line : capturedLogLines())
            if (line.find(text) != std::string::npos) found.push_back(line);
        return found;
    }
};
#endif
