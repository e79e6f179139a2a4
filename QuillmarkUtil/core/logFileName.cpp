// The dated, rolling log file name: a pure function of the "Log File" setting,
// the local date and the roll counter. Platform-free.
#include "QuillmarkUtil/core/orvLog.h"

#include <cstdio>
#include <cstring>

std::string logFileNameFor(const char* inputLogFile, int inputYear, int inputMonth, int inputDay,
                           int inputRollCounter) {
    std::string logFile = inputLogFile ? inputLogFile : "";
    char name[512];
    size_t dot = logFile.rfind('.');
    if (dot != std::string::npos) {
        std::string stem = logFile.substr(0, dot);
        std::string extension = logFile.substr(dot);
        if (inputRollCounter > 0)
            snprintf(name, sizeof name, "%s_%04d%02d%02d_%d%s", stem.c_str(), inputYear, inputMonth, inputDay,
                     inputRollCounter, extension.c_str());
        else
            snprintf(name, sizeof name, "%s_%04d%02d%02d%s", stem.c_str(), inputYear, inputMonth, inputDay,
                     extension.c_str());
    } else if (inputRollCounter > 0) {
        snprintf(name, sizeof name, "%s_%04d%02d%02d_%d", logFile.c_str(), inputYear, inputMonth, inputDay,
                 inputRollCounter);
    } else {
        snprintf(name, sizeof name, "%s_%04d%02d%02d", logFile.c_str(), inputYear, inputMonth, inputDay);
    }
    return std::string(name).substr(0, logFileNameLimit);
}
