// Name cleaning (see sanitizeName.h).
#include "QuillmarkSession/sanitizeName.h"

#include <cstring>

void SanitizeName(char* inputBuffer, size_t inputSize) {
    if (inputBuffer == nullptr || inputSize == 0) return;
    static const char dropped[] = "<>:\"/\\|?*;&$`'";
    size_t kept = 0;
    for (size_t read = 0; read < inputSize && inputBuffer[read] != '\0'; read++) {
        char c = inputBuffer[read];
        if (strchr(dropped, c) == nullptr) inputBuffer[kept++] = c;
    }
    memset(inputBuffer + kept, 0, inputSize - kept);
    if (kept == 2 && inputBuffer[0] == '.' && inputBuffer[1] == '.') memset(inputBuffer, 0, 2);
}
