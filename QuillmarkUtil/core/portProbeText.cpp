// Reading the connection list that the port probe saved. Platform-free.
// A line counts when it has four words (protocol, local address, foreign
// address, state), its state is LISTENING or ESTABLISHED and either address
// is the probed one as a whole word, all without regard to case.
#include "QuillmarkUtil/core/portProbe.h"
#include "QuillmarkUtil/core/report.h"
#include "QuillmarkUtil/core/textTools.h"

#include <cstring>
#include <string>
#include <vector>

namespace {
const size_t wordLimit = 511;

bool equalIgnoringCase(const std::string& a, const char* b) {
    size_t length = strlen(b);
    if (a.size() != length) return false;
    for (size_t i = 0; i < length; ++i) {
        char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        char y = b[i] >= 'A' && b[i] <= 'Z' ? static_cast<char>(b[i] - 'A' + 'a') : b[i];
        if (x != y) return false;
    }
    return true;
}

std::vector<std::string> wordsOf(const char* line) {
    std::vector<std::string> words;
    const char* at = line;
    while (words.size() < 4) {
        while (*at == ' ' || *at == '\t' || *at == '\r') ++at;
        if (!*at) break;
        const char* start = at;
        while (*at && *at != ' ' && *at != '\t' && *at != '\r') ++at;
        size_t length = static_cast<size_t>(at - start);
        words.emplace_back(start, length < wordLimit ? length : wordLimit);
    }
    return words;
}
}  // namespace

bool probeTextShowsAddress(const char* inputProbeText, const char* inputAddress) {
    if (!inputProbeText || !inputAddress) return false;
    char** lines = splitText(inputProbeText, "\n");
    if (!lines) {
        QM_ALLOC_FAIL();
        return false;
    }
    bool found = false;
    for (char** line = lines; *line && !found; ++line) {
        std::vector<std::string> words = wordsOf(*line);
        if (words.size() < 4) continue;
        bool activeState = equalIgnoringCase(words[3], "LISTENING") || equalIgnoringCase(words[3], "ESTABLISHED");
        found = activeState && (equalIgnoringCase(words[1], inputAddress) || equalIgnoringCase(words[2], inputAddress));
    }
    freeTextArray(lines);
    return found;
}
