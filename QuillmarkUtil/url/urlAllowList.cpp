// URL allow-list: setUnlockURL stores host patterns in their \S* / \. spelling
// and locks; unlock checks the origin's form, then matches its host against the
// expression of all patterns and unlocks on a whole match. Unlocked is sticky
// until the next non-empty list. Patterns and origins come from web pages, so
// every expression runs bounded (boundedExpression.h): a pattern that does not
// compile, or a match that gives up, is an exception that leaves it locked.
#include "QuillmarkUtil/url/urlAllowList.h"

#include <exception>

#include "QuillmarkUtil/core/log.h"
#include "QuillmarkUtil/core/report.h"
#include "QuillmarkUtil/url/boundedExpression.h"
#include "QuillmarkUtil/url/hostPattern.h"
#include "QuillmarkUtil/url/originSyntax.h"

std::vector<std::string> urlCheckList;
bool urlUnlocked = false;

namespace {

// The source the null-origin report names.
const char sourceName[] = "QuillmarkUtil/checkURL";

std::string trimmed(const std::string& text) {
    const char* blanks = " \t\n\v\f\r";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return "";
    const size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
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
            entry = hostPatternSpelling(entry);
        }
        urlCheckList.swap(entries);
    } catch (const std::exception& error) {
        logWarning("setUnlockURL exception: ", error.what());
    }
}

void unlock(const char* domain) {
    if (domain == nullptr) {
        reportNullParameter("domain", sourceName, __LINE__);
        return;
    }
    try {
        if (!isOrigin(domain)) {
            logWarning("[Warning] ", "Input domain is not url");
            return;
        }
        if (urlUnlocked || urlCheckList.empty()) return;
        logNormal("Unlock original domain input: ", domain);
        const std::string host = hostOfOrigin(domain);
        const BoundedExpression allowed(allowListExpression(urlCheckList), BoundedExpression::ignoreCase);
        if (allowed.matchesWhole(host)) urlUnlocked = true;
    } catch (const std::exception& error) {
        logWarning("unlock exception: ", error.what());
    }
}
