// In-memory log writers for the native test build (see nativeLogCapture.h).
#include "testsupport/nativeLogCapture.h"
#include "QuillmarkUtil/core/log.h"

#include <mutex>
#include <string>

namespace {
std::mutex linesLock;
std::vector<std::string> lines;
bool enabled = true;
std::string prefix = "native";

void keep(const char* tag, const char* message, const std::string& value) {
    if (!enabled) return;
    std::lock_guard<std::mutex> guard(linesLock);
    lines.push_back("[" + prefix + "]" + tag + " " + (message ? message : "") + value);
}
}  // namespace

std::vector<std::string> capturedLogLines() {
    std::lock_guard<std::mutex> guard(linesLock);
    return lines;
}

void clearCapturedLog() {
    std::lock_guard<std::mutex> guard(linesLock);
    lines.clear();
}

bool setLog(const char* inputPrefixName) {
    if (inputPrefixName) prefix = inputPrefixName;
    enabled = true;
    return true;
}
void disableLog() { enabled = false; }
void closeLog() { enabled = false; }
bool isLogEnabled() { return enabled; }

void logNormal(const char* m, const char* v) { keep("[Normal]", m, v ? v : ""); }
void logNormalInt(const char* m, int32_t v) { keep("[Normal]", m, std::to_string(v)); }
void logNormalWide(const char* m, const wchar_t*) { keep("[Normal]", m, "<wide>"); }
void logWarning(const char* m, const char* v) { keep("[Warning]", m, v ? v : ""); }
void logWarningInt(const char* m, int32_t v) { keep("[Warning]", m, std::to_string(v)); }
void logError(const char* m, const char* v) { keep("[Error]", m, v ? v : ""); }
void logErrorInt(const char* m, int32_t v) { keep("[Error]", m, std::to_string(v)); }
