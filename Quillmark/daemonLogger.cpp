// libmicrohttpd's error messages as plain level-5 log lines (no program prefix
// and no writer tag); writeLog drops them unless "Log Level" is 5 or more.
#include "Quillmark/httpsFront.h"
#include "QuillmarkUtil/core/orvLog.h"

#include <cstdio>
#include <cstring>

void DaemonLogger(void* inputContext, const char* inputFormat, va_list inputArguments) {
    if (inputFormat == nullptr) return;
    char line[1024];
    vsnprintf(line, sizeof line, inputFormat, inputArguments);
    size_t length = strlen(line);
    while (length > 0 && (line[length - 1] == '\n' || line[length - 1] == '\r')) line[--length] = '\0';
    writeLog(5, "%s", line);
}
