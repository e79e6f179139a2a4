// The foundation library's two standard failure reports. They go through the
// log front end, so they cost nothing and write nothing while logging is off.
#include "QuillmarkUtil/core/report.h"
#include "QuillmarkUtil/core/log.h"

#include <cstdio>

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
