// Host pattern spelling and matching (see hostPattern.h). A pattern is read
// as literal segments between stars; the first segment must start the host,
// the last must end it, and each middle one is taken at its leftmost place
// after the previous one, which is the right choice when a star may take any
// run. Each search is a Knuth-Morris-Pratt scan, so the host is read once per
// pattern and no input can make the matching slow.
#include "QuillmarkUtil/url/hostPattern.h"

#include <vector>

namespace {

const char starSpelling[] = "\\S*";
const char dotSpelling[] = "\\.";

char asciiLower(char inputChar) {
    return (inputChar >= 'A' && inputChar <= 'Z') ? static_cast<char>(inputChar - 'A' + 'a') : inputChar;
}

std::string asciiLowered(const std::string& inputText) {
    std::string result = inputText;
    for (char& c : result) c = asciiLower(c);
    return result;
}

// The literal segments between the stars, in lower case: one segment when the
// pattern has no star.
std::vector<std::string> segmentsOf(const std::string& inputSpelling) {
    std::vector<std::string> segments(1);
    size_t i = 0;
    while (i < inputSpelling.size()) {
        if (inputSpelling.compare(i, 3, starSpelling) == 0) {
            segments.emplace_back();
            i += 3;
        } else if (inputSpelling.compare(i, 2, dotSpelling) == 0) {
            segments.back() += '.';
            i += 2;
        } else {
            segments.back() += asciiLower(inputSpelling[i]);
            i += 1;
        }
    }
    return segments;
}

// First place at or after inputBegin where inputNeedle lies wholly before
// inputEnd, or npos.
size_t findBetween(const std::string& inputText, size_t inputBegin, size_t inputEnd,
                   const std::string& inputNeedle) {
    if (inputNeedle.empty()) return inputBegin;
    std::vector<size_t> fallback(inputNeedle.size(), 0);
    for (size_t i = 1, k = 0; i < inputNeedle.size(); i++) {
        while (k > 0 && inputNeedle[i] != inputNeedle[k]) k = fallback[k - 1];
        if (inputNeedle[i] == inputNeedle[k]) k++;
        fallback[i] = k;
    }
    for (size_t i = inputBegin, k = 0; i < inputEnd; i++) {
        while (k > 0 && inputText[i] != inputNeedle[k]) k = fallback[k - 1];
        if (inputText[i] == inputNeedle[k]) k++;
        if (k == inputNeedle.size()) return i + 1 - k;
    }
    return std::string::npos;
}

bool segmentsMatch(const std::vector<std::string>& inputSegments, const std::string& inputHost) {
    const std::string& first = inputSegments.front();
    if (inputSegments.size() == 1) return inputHost == first;
    const std::string& last = inputSegments.back();
    if (first.size() + last.size() > inputHost.size()) return false;
    if (inputHost.compare(0, first.size(), first) != 0) return false;
    if (inputHost.compare(inputHost.size() - last.size(), last.size(), last) != 0) return false;
    size_t position = first.size();
    const size_t end = inputHost.size() - last.size();
    for (size_t i = 1; i + 1 < inputSegments.size(); i++) {
        const size_t found = findBetween(inputHost, position, end, inputSegments[i]);
        if (found == std::string::npos) return false;
        position = found + inputSegments[i].size();
    }
    return true;
}

}  // namespace

std::string hostPatternSpelling(const std::string& inputPattern) {
    std::string spelling;
    for (char c : inputPattern) {
        if (c == '*')
            spelling += starSpelling;
        else if (c == '.')
            spelling += dotSpelling;
        else
            spelling += c;
    }
    return spelling;
}

bool hostPatternMatches(const std::string& inputSpelling, const std::string& inputHost) {
    std::string spelling = inputSpelling;
    if (!spelling.empty() && spelling.back() == '/') spelling.pop_back();
    const std::vector<std::string> segments = segmentsOf(spelling);
    const std::string host = asciiLowered(inputHost);
    if (segmentsMatch(segments, host)) return true;
    return !host.empty() && host.back() == '/' && segmentsMatch(segments, host.substr(0, host.size() - 1));
}
