// PCRE2 behind BoundedExpression (see boundedExpression.h). A whole match is
// PCRE2's own anchoring at both ends (it backtracks into alternatives until a
// match ends at the text's end), not a test of the first match found.
#include "QuillmarkUtil/url/boundedExpression.h"

#include <pcre2.h>

#include <memory>
#include <stdexcept>

// The front takes origins of some 16 KB at most. Checking the form of one
// twice as long takes about 49,000 steps, as deep, and 3 MiB of frames; a
// wildcard pattern takes one step per character. The billions of steps a
// catastrophic pattern asks for end at the match limit after some tens of
// milliseconds.
const BoundedExpression::Limits BoundedExpression::defaultLimits = {1000000, 100000, 8192};

namespace {

std::string errorText(int inputCode) {
    PCRE2_UCHAR buffer[256];
    if (pcre2_get_error_message(inputCode, buffer, sizeof buffer) < 0)
        return "PCRE2 error " + std::to_string(inputCode);
    return reinterpret_cast<const char*>(buffer);
}

pcre2_code* compileOrThrow(const std::string& inputExpression, uint32_t inputOptions) {
    int code = 0;
    PCRE2_SIZE offset = 0;
    pcre2_code* compiled = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(inputExpression.data()), inputExpression.size(),
                                         inputOptions, &code, &offset, nullptr);
    if (compiled == nullptr)
        throw std::runtime_error(errorText(code) + " at offset " + std::to_string(offset));
    return compiled;
}

struct MatchSetup {
    using Context = std::unique_ptr<pcre2_match_context, decltype(&pcre2_match_context_free)>;
    using Data = std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)>;
    Context context{nullptr, pcre2_match_context_free};
    Data data{nullptr, pcre2_match_data_free};

    MatchSetup(const pcre2_code* inputCode, const BoundedExpression::Limits& inputLimits) {
        context.reset(pcre2_match_context_create(nullptr));
        data.reset(pcre2_match_data_create_from_pattern(inputCode, nullptr));
        if (!context || !data) throw std::bad_alloc();
        pcre2_set_match_limit(context.get(), inputLimits.match);
        pcre2_set_depth_limit(context.get(), inputLimits.depth);
        pcre2_set_heap_limit(context.get(), inputLimits.heapKib);
    }
};

// PCRE2's result of a match or substitution: no match is fine, every other
// failure (a bound hit, no memory) is thrown.
int checked(int inputResult) {
    if (inputResult < 0 && inputResult != PCRE2_ERROR_NOMATCH) {
        if (inputResult == PCRE2_ERROR_NOMEMORY) throw std::bad_alloc();
        throw std::runtime_error(errorText(inputResult));
    }
    return inputResult;
}

}  // namespace

BoundedExpression::BoundedExpression(const std::string& inputExpression, unsigned inputOptions, Limits inputLimits)
    : limits_(inputLimits) {
    // No UTF mode: bytes are bytes, and no text can be rejected as bad UTF-8.
    uint32_t options = PCRE2_DOLLAR_ENDONLY;
    if (inputOptions & ignoreCase) options |= PCRE2_CASELESS;
    if (inputOptions & groupsOnly) options |= PCRE2_NO_AUTO_CAPTURE;
    code_ = compileOrThrow(inputExpression, options);
}

BoundedExpression::~BoundedExpression() { pcre2_code_free(code_); }

bool BoundedExpression::matchesWhole(const std::string& inputText) const {
    MatchSetup setup(code_, limits_);
    return checked(pcre2_match(code_, reinterpret_cast<PCRE2_SPTR>(inputText.data()), inputText.size(), 0,
                               PCRE2_ANCHORED | PCRE2_ENDANCHORED, setup.data.get(), setup.context.get())) >= 0;
}

std::string BoundedExpression::replaceAll(const std::string& inputText, const std::string& inputReplacement) const {
    MatchSetup setup(code_, limits_);
    const uint32_t options = PCRE2_SUBSTITUTE_GLOBAL | PCRE2_SUBSTITUTE_LITERAL | PCRE2_SUBSTITUTE_OVERFLOW_LENGTH;
    std::string output(inputText.size() + 1, '\0');
    for (int attempt = 0; attempt < 2; attempt++) {
        PCRE2_SIZE length = output.size();
        int result = pcre2_substitute(code_, reinterpret_cast<PCRE2_SPTR>(inputText.data()), inputText.size(), 0,
                                      options, setup.data.get(), setup.context.get(),
                                      reinterpret_cast<PCRE2_SPTR>(inputReplacement.data()), inputReplacement.size(),
                                      reinterpret_cast<PCRE2_UCHAR*>(&output[0]), &length);
        if (result == PCRE2_ERROR_NOMEMORY && attempt == 0) {
            output.assign(length, '\0');  // the size it needs, its terminator included
            continue;
        }
        checked(result);
        output.resize(length);
        return output;
    }
    throw std::bad_alloc();
}
