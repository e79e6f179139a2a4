// A regular expression on PCRE2 (Perl grammar, no JIT) with fixed bounds on
// every match, for expressions and texts that come from web pages.
//
// Every match runs under a match limit, a depth limit and a heap limit, so no
// expression and no text can hold the caller for long or take much memory;
// PCRE2 keeps its backtracking frames on the heap, never on the stack. A
// failed compile and a match that hits a bound throw std::runtime_error with
// PCRE2's reason, so the caller can never mistake "gave up" for "no match".
#pragma once
#include <cstdint>
#include <string>

struct pcre2_real_code_8;

class BoundedExpression {
public:
    // Bounds of one match; see pcre2_set_match_limit and its siblings.
    struct Limits {
        uint32_t match;
        uint32_t depth;
        uint32_t heapKib;
    };
    static const Limits defaultLimits;

    enum Option : unsigned {
        caseSensitive = 0,
        ignoreCase = 1,
        // Numbered groups only group: smaller frames, for expressions of our
        // own that need no captures (named groups still capture).
        groupsOnly = 2,
    };

    // Throws when the expression does not compile; the message names the
    // reason and its offset.
    BoundedExpression(const std::string& inputExpression, unsigned inputOptions,
                      Limits inputLimits = defaultLimits);
    ~BoundedExpression();
    BoundedExpression(const BoundedExpression&) = delete;
    BoundedExpression& operator=(const BoundedExpression&) = delete;

    // True when the expression matches the whole text.
    bool matchesWhole(const std::string& inputText) const;
    // The text with every match of the expression replaced by the literal
    // replacement, left to right, as a search-and-replace does.
    std::string replaceAll(const std::string& inputText, const std::string& inputReplacement) const;

private:
    pcre2_real_code_8* code_ = nullptr;
    Limits limits_;
};
