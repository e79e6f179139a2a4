// URL allow-list: setUnlockURL rewrites host patterns into regular-expression
// parts ("*" -> \S*, "." -> \.) and locks; unlock matches the origin's host
// against all of them and unlocks when one matches. Unlocked is sticky until
// the next non-empty list. Every other pattern character keeps its
// regular-expression meaning, so a broken pattern shows up only in unlock,
// which then stays locked.
#include "QuillmarkUtil/url/urlAllowList.h"

#include <cstring>
#include <exception>
#include <regex>

#include "QuillmarkUtil/core/log.h"
#include "QuillmarkUtil/core/report.h"

std::vector<std::string> urlCheckList;
bool urlUnlocked = false;

namespace {

// Origins this long are no URL of a page. The standard regular expressions
// recurse per character, so a bound keeps the stack safe on hostile input.
const size_t maxOriginLength = 512;

const char* const originSyntax =
    "^https?:\\/\\/(((25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)(\\.(25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)){3})|"
    "(([a-zA-Z0-9]|[a-zA-Z0-9][a-zA-Z0-9\\-]{0,61}[a-zA-Z0-9])"
    "(\\.([a-zA-Z0-9]|[a-zA-Z0-9][a-zA-Z0-9\\-]{0,61}[a-zA-Z0-9]))*))\\/?(:\\d+)?$";

std::string trimmed(const std::string& text) {
    const char* blanks = " \t\n\v\f\r";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return "";
    const size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

std::string replacedAll(const std::string& text, char from, const char* to) {
    std::string result;
    for (char c : text) {
        if (c == from)
            result += to;
        else
            result += c;
    }
    return result;
}

std::vector<std::string> splitAtSemicolons(const std::string& text) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(';', start);
        pieces.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return pieces;
        start = end + 1;
    }
}

bool isOrigin(const char* domain) {
    if (strlen(domain) > maxOriginLength) return false;
    const std::regex syntax(originSyntax, std::regex::ECMAScript | std::regex::icase);
    return std::regex_match(domain, syntax);
}

std::string allowListExpression() {
    std::string expression;
    for (const std::string& entry : urlCheckList) {
        expression += "(" + entry;
        if (!expression.empty() && expression.back() == '/') expression.pop_back();
        expression += "\\/?)|";
    }
    if (!expression.empty() && expression.back() == '|') expression.pop_back();
    return expression;
}

std::string hostOf(const char* domain) {
    std::string host = std::regex_replace(std::string(domain), std::regex("https?:\\/\\/"), "");
    return std::regex_replace(host, std::regex(":.*"), "");
}

}  // namespace

void setUnlockURL(const char* inputUrlList) {
    if (inputUrlList == nullptr || inputUrlList[0] == '\0') return;
    try {
        std::vector<std::string> entries;
        logNormal("Enable url check list", "");
        for (const std::string& piece : splitAtSemicolons(inputUrlList)) {
            std::string entry = trimmed(piece);
            if (entry.empty()) continue;
            if (entry.front() == '.') entry.insert(0, "*");
            if (entry.back() == '.') entry += "*";
            entries.push_back(entry);
        }
        urlUnlocked = false;
        for (std::string& entry : entries) {
            logNormal("Url check list: ", entry.c_str());
            entry = replacedAll(replacedAll(entry, '*', "\\S*"), '.', "\\.");
        }
        urlCheckList.swap(entries);
    } catch (const std::exception& error) {
        logWarning("setUnlockURL exception: ", error.what());
    }
}

void unlock(const char* domain) {
    if (domain == nullptr) {
        QM_NULL_PARAM("domain");
        return;
    }
    try {
        if (!isOrigin(domain)) {
            logWarning("[Warning] ", "Input domain is not url");
            return;
        }
        if (urlUnlocked || urlCheckList.empty()) return;
        logNormal("Unlock original domain input: ", domain);
        const std::regex allowed(allowListExpression(), std::regex::ECMAScript | std::regex::icase);
        if (std::regex_match(hostOf(domain), allowed)) urlUnlocked = true;
    } catch (const std::exception& error) {
        logWarning("unlock exception: ", error.what());
    }
}
