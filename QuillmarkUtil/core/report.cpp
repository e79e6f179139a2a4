// The foundation library's standard failure reports. They go through the
// log front end, so they cost nothing and write nothing while logging is off.
#include "QuillmarkUtil/core/report.h"
#include "QuillmarkUtil/core/log.h"

#include <cstdio>
#include <exception>

void reportNullParameter(const char* inputName, const char* inputFile, int inputLine) {
    char text[512];
    snprintf(text, sizeof text, "Parameter %s is null at %s %d", inputName ? inputName : "",
             inputFile ? inputFile : "", inputLine);
    logWarning("", text);
}

void reportAllocationFailure(const char* inputFile, int inputLine) {
    logError("Memory allocate fail at file: ", inputFile);
    logErrorInt("Memory allocate fail at line: ", inputLine);
}

void reportEscapedException(const char* inputPrefix) {
    const char* prefix = inputPrefix ? inputPrefix : "";
    // Logged from the inner handlers, where the message is alive, without a copy
    // that could fail after an allocation failure.
    try {
        throw;
    } catch (const std::exception& error) {
        logError(prefix, error.what());
    } catch (...) {
        logError(prefix, "unknown");
    }
}
