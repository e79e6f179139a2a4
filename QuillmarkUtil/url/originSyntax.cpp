// Origin form check and host extraction (see originSyntax.h). Plain
// character walks, linear in the text and bounded by maxOriginLength.
#include "QuillmarkUtil/url/originSyntax.h"

#include <cstring>

namespace {

bool isAsciiLetterOrDigit(char inputChar) {
    return (inputChar >= 'a' && inputChar <= 'z') || (inputChar >= 'A' && inputChar <= 'Z') ||
           (inputChar >= '0' && inputChar <= '9');
}

bool isAsciiDigit(char inputChar) { return inputChar >= '0' && inputChar <= '9'; }

char asciiLower(char inputChar) {
    return (inputChar >= 'A' && inputChar <= 'Z') ? static_cast<char>(inputChar - 'A' + 'a') : inputChar;
}

// Consumes "http" or "https" in any letter case followed by "://".
bool skipScheme(const char*& ioText) {
    const char* word = "http";
    for (size_t i = 0; i < 4; i++) {
        if (asciiLower(ioText[i]) != word[i]) return false;
    }
    const char* rest = ioText + 4;
    if (asciiLower(*rest) == 's') rest++;
    if (strncmp(rest, "://", 3) != 0) return false;
    ioText = rest + 3;
    return true;
}

// Consumes one label: 1 to 63 letters, digits or hyphens, neither first nor
// last a hyphen.
bool skipLabel(const char*& ioText) {
    const char* start = ioText;
    const char* end = ioText;
    while (isAsciiLetterOrDigit(*end) || *end == '-') end++;
    const size_t length = static_cast<size_t>(end - start);
    if (length == 0 || length > 63 || *start == '-' || end[-1] == '-') return false;
    ioText = end;
    return true;
}

// A dotted IPv4 address is also a run of such labels, so one walk covers both
// kinds of host.
bool skipHostName(const char*& ioText) {
    if (!skipLabel(ioText)) return false;
    while (*ioText == '.') {
        ioText++;
        if (!skipLabel(ioText)) return false;
    }
    return true;
}

}  // namespace

bool isOrigin(const char* inputOrigin) {
    if (inputOrigin == nullptr || strlen(inputOrigin) > maxOriginLength) return false;
    const char* text = inputOrigin;
    if (!skipScheme(text) || !skipHostName(text)) return false;
    if (*text == '/') text++;
    if (*text == ':') {
        text++;
        if (!isAsciiDigit(*text)) return false;
        while (isAsciiDigit(*text)) text++;
    }
    return *text == '\0';
}

std::string hostOfOrigin(const char* inputOrigin) {
    std::string host = inputOrigin;
    for (const char* scheme : {"https://", "http://"}) {
        if (host.compare(0, strlen(scheme), scheme) == 0) {
            host.erase(0, strlen(scheme));
            break;
        }
    }
    const size_t colon = host.find(':');
    if (colon != std::string::npos) host.erase(colon);
    return host;
}
