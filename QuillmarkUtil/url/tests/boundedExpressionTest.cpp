// The bounded expression: whole matches, search-and-replace, and the failures
// that are thrown rather than read as "no match".
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "QuillmarkUtil/url/boundedExpression.h"

namespace {

TEST(BoundedExpression, WholeMatchesBacktrackIntoAlternatives) {
    struct Case {
        const char* expression;
        unsigned options;
        const char* text;
        bool matches;
    };
    const Case cases[] = {
        {"a|ab", BoundedExpression::caseSensitive, "ab", true},  // the first alternative alone ends too early
        {"(a)|(ab)", BoundedExpression::groupsOnly, "ab", true},
        {"ab", BoundedExpression::caseSensitive, "xab", false},
        {"ab", BoundedExpression::caseSensitive, "abx", false},
        {"ab$", BoundedExpression::caseSensitive, "ab\n", false},  // "$" is the text's end only
        {"AB", BoundedExpression::ignoreCase, "ab", true},
        {"AB", BoundedExpression::caseSensitive, "ab", false},
        {"(a)\\1", BoundedExpression::ignoreCase, "aA", true},  // groups capture unless told otherwise
        {"", BoundedExpression::caseSensitive, "", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BoundedExpression(c.expression, c.options).matchesWhole(c.text), c.matches) << c.expression;
}

TEST(BoundedExpression, ReplacesEveryMatchLiterally) {
    struct Case {
        const char* expression;
        const char* text;
        const char* replacement;
        const char* result;
    };
    const Case cases[] = {
        {"https?://", "https://a http://b", "", "a b"},
        {":.*", "a.b:8443", "", "a.b"},
        {"a", "banana", "$1xyz\\", "b$1xyz\\n$1xyz\\n$1xyz\\"},  // longer than the text: grows
        {"q", "banana", "x", "banana"},
        {"", "ab", "-", "-a-b-"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BoundedExpression(c.expression, BoundedExpression::caseSensitive).replaceAll(c.text, c.replacement),
                  c.result)
            << c.expression << " in " << c.text;
}

TEST(BoundedExpression, FailuresAreThrownWithTheirReason) {
    EXPECT_THROW(BoundedExpression("(ab", BoundedExpression::caseSensitive), std::runtime_error);
    try {
        BoundedExpression("a(b", BoundedExpression::caseSensitive);
        ADD_FAILURE() << "compiled";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("at offset 3"), std::string::npos) << error.what();
    }

    const BoundedExpression::Limits small = {1000, 1000, 1024};
    const BoundedExpression nested("(a+)+b", BoundedExpression::caseSensitive, small);
    const std::string text = std::string(40, 'a') + "xb";  // holds the b it looks for first
    for (int use = 0; use < 2; use++) {  // whole match and search alike
        try {
            use == 0 ? (void)nested.matchesWhole(text) : (void)nested.replaceAll(text, "");
            ADD_FAILURE() << "finished within the limits";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find("limit"), std::string::npos) << error.what();
        }
    }
}

}  // namespace
