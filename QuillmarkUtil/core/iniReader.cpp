// The log settings reader: one key of the first "[VelmoraQuillmark]" section.
// Platform-free. Lines are read in pieces of at most 255 characters; the key
// must equal the text before the first "=" exactly (apart from letter case),
// so "Log Level =" matches nothing. The search ends at the next section header.
#include "QuillmarkUtil/core/orvLog.h"
#include "QuillmarkUtil/core/utf8File.h"

#include <cstring>
#include <string>

namespace {
const char sectionWord[] = "VelmoraQuillmark";
const int pieceSize = 256;  // 255 characters and the terminator

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isBlankOrLineEnd(char c) { return isBlank(c) || c == '\r' || c == '\n'; }

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameIgnoringCase(const char* a, const char* b, size_t length) {
    for (size_t i = 0; i < length; ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

// The text of a line between its leading blanks and its trailing blanks/line end.
std::string trimmed(const char* line) {
    const char* start = line;
    while (isBlank(*start)) ++start;
    const char* end = start + strlen(start);
    while (end > start && isBlankOrLineEnd(end[-1])) --end;
    return std::string(start, end);
}

bool isAnySectionHeader(const char* line) {
    std::string text = trimmed(line);
    return text.size() >= 2 && text.front() == '[' && text.back() == ']';
}

bool isOurSectionHeader(const char* line) {
    if (!isAnySectionHeader(line)) return false;
    std::string inner = trimmed(trimmed(line).substr(1).c_str());
    inner.pop_back();  // the closing bracket
    while (!inner.empty() && isBlank(inner.back())) inner.pop_back();
    return inner.size() == strlen(sectionWord) && sameIgnoringCase(inner.c_str(), sectionWord, inner.size());
}

// The value of a key line: quotes unwrapped, else the text as it stands.
std::string valueOf(const char* afterEquals) {
    std::string value(afterEquals);
    while (!value.empty() && (value.back() == '\r' || value.back() == '\n')) value.pop_back();
    size_t first = value.find_first_not_of(" \t");
    if (first != std::string::npos && (value[first] == '"' || value[first] == '\'')) {
        size_t last = value.rfind(value[first]);
        if (last > first) return value.substr(first + 1, last - first - 1);
    }
    return value;
}
}  // namespace

int readIniValue(const char* inputKey, char* output, int inputCapacity, const char* inputPath) {
    FILE* file = openUtf8File(inputPath, "r");
    if (!file) return iniFileNotOpened;
    char piece[pieceSize];
    bool inSection = false;
    while (fgets(piece, sizeof piece, file)) {
        if (isOurSectionHeader(piece)) {
            inSection = true;
            break;
        }
    }
    if (!inSection) {
        fclose(file);
        return iniSectionMissing;
    }
    if (!inputKey || !output || inputCapacity <= 0) {
        fclose(file);
        return iniKeyMissing;
    }
    output[0] = '\0';
    size_t keyLength = strlen(inputKey);
    int code = iniKeyMissing;
    while (fgets(piece, sizeof piece, file)) {
        if (isAnySectionHeader(piece)) break;
        const char* line = piece;
        while (isBlank(*line)) ++line;
        if (*line == ';') continue;
        const char* equals = strchr(line, '=');
        if (!equals || static_cast<size_t>(equals - line) != keyLength ||
            !sameIgnoringCase(line, inputKey, keyLength))
            continue;
        std::string value = valueOf(equals + 1);
        if (value.size() > static_cast<size_t>(inputCapacity - 1)) {
            code = iniValueTooLong;
        } else {
            memcpy(output, value.c_str(), value.size() + 1);
            code = iniValueRead;
        }
        break;
    }
    fclose(file);
    return code;
}
