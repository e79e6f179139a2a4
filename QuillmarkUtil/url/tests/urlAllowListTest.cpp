// URL allow-list: pattern rewriting, which origins unlock which lists, the
// origin syntax check, sticky unlock, and the failures that leave it locked.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "QuillmarkUtil/url/urlAllowList.h"
#include "testsupport/testLog.h"

namespace {

using Texts = std::vector<std::string>;

TEST(UrlAllowList, PatternsAreRewritten) {
    struct Case {
        const char* list;
        Texts entries;
        Texts logged;
    };
    const Case cases[] = {
        {" .b.c \t;d.e.f.;;", {"\\S*\\.b\\.c", "d\\.e\\.f\\.\\S*"}, {"*.b.c", "d.e.f.*"}},
        {".", {"\\S*\\.\\S*"}, {"*.*"}},
        {"*.bank.example;10.0.0.1", {"\\S*\\.bank\\.example", "10\\.0\\.0\\.1"}, {"*.bank.example", "10.0.0.1"}},
        {"a.com;a.com", {"a\\.com", "a\\.com"}, {"a.com", "a.com"}},
        {"b.c/", {"b\\.c/"}, {"b.c/"}},
        {" ; ;\t", {}, {}},
    };
    for (const Case& c : cases) {
        urlUnlocked = true;
        TestLog log;
        setUnlockURL(c.list);
        EXPECT_EQ(urlCheckList, c.entries) << c.list;
        EXPECT_FALSE(urlUnlocked) << c.list;
        EXPECT_TRUE(log.contains("Enable url check list")) << c.list;
        Texts logged;
        for (const std::string& message : log.messagesContaining("Url check list: "))
            logged.push_back(message.substr(std::string("Url check list: ").size()));
        EXPECT_EQ(logged, c.logged) << c.list;
    }
}

TEST(UrlAllowList, EmptyOrNullListChangesNothing) {
    setUnlockURL("a.b");
    unlock("https://a.b");
    ASSERT_TRUE(urlUnlocked);
    TestLog log;
    setUnlockURL("");
    setUnlockURL(nullptr);
    EXPECT_TRUE(urlUnlocked);
    EXPECT_EQ(urlCheckList, Texts{"a\\.b"});
    EXPECT_TRUE(log.messages().empty());
}

TEST(UrlAllowList, OriginsAgainstPatterns) {
    struct Case {
        const char* list;
        const char* origin;
        bool unlocks;
    };
    const Case cases[] = {
        {".b.c", "https://a.b.c", true},
        {".b.c", "http://x.y.B.c", true},
        {".b.c", "https://a.b.c/", true},
        {".b.c", "https://a.b.c:8443", true},
        {".b.c", "https://a.b.c/:443", true},
        {".b.c", "https://b.c", false},
        {".b.c", "https://a.b.c.evil.example", false},
        {".b.c", "https://ab.c", false},
        {"b.c/", "https://b.c", true},
        {"b.c/", "https://b.c/", true},
        {"bank.", "https://bank.example.org", true},
        {"x.org;10.1.2.3", "http://10.1.2.3:80", true},
        {"10.1.2.3", "http://10.1.2.30", false},
        {"256.1.1.1", "https://256.1.1.1", true},
        {"*", "HTTPS://a.b", true},       // the scheme is only removed in lower case:
        {"a.b", "HTTPS://a.b", false},    // the host read is "HTTPS"
        {"https", "HTTPS://a.b", true},
        {"a.com;;", "https://A.COM", true},
        {"a.c", "https://abc", false},    // "." is a dot, not any character
        {".*", "https://a.b", true},      // "*.*": a dot somewhere
        {".*", "https://ab", false},
        {"*-*", "https://a-b.c", true},
        {"a*b*c", "https://a.xbx.c", true},
        {"a*b*c", "https://a.x.c", false},
        {"*ab*ab*", "https://xabab", true},
        {"ab*ba", "https://aba", false},
        // Every character other than "*" and "." reaches the expression as it is,
        // so groups, alternatives, optional and repeated parts and classes work.
        {"(a|b).c", "http://a.c", true},
        {"(a|b).c", "http://B.c/", true},
        {"(a|b).c", "http://c.c", false},
        {"(a|b).c", "http://ab.c", false},
        {"(www|secure).velmora.example", "https://secure.velmora.example", true},
        {"(www|secure).velmora.example", "https://evil.velmora.example", false},
        {"a.com|evil.org", "https://evil.org", true},  // the bar splits inside the group
        {"ab?.com", "https://a.com", true},
        {"ab?.com", "https://ab.com", true},
        {"ab?.com", "https://abb.com", false},
        {"a+.com", "https://aaa.com", true},
        {"a{2}.com", "https://aa.com", true},
        {"a{2}.com", "https://a.com", false},
        {"[ab].com", "https://b.com", true},
        {"[ab].com", "https://c.com", false},
        {"[A-C].com", "https://b.com", true},  // case is ignored in classes too
        {"^a.com$", "https://a.com", true},
        {"^a.com$", "https://a.com/", false},  // "$" comes before the optional "/"
        {"\\S*.com", "https://x.com", true},
        {"a\\.com", "https://a.com", false},    // "\." becomes "\\." : a backslash
        {"(?:x|y)+.example", "https://xyx.example", true},
        {"a.com;(b|c).org", "https://c.org:443", true},
    };
    for (const Case& c : cases) {
        setUnlockURL(c.list);
        TestLog log;
        unlock(c.origin);
        EXPECT_EQ(urlUnlocked, c.unlocks) << c.list << " " << c.origin;
        EXPECT_TRUE(log.contains(std::string("Unlock original domain input: ") + c.origin)) << c.origin;
        EXPECT_FALSE(log.contains("unlock exception: ")) << c.list;
    }
}

// The longest origin a page can send: the front takes request headers of
// up to 32 KiB, so an Origin header stays below that.
const size_t longestOrigin = 32 * 1024;

// "https://a.a.a..." grown to the given length: valid in form at any length.
std::string originOfLength(size_t inputLength) {
    std::string origin = "https://a";
    while (origin.size() + 2 <= inputLength) origin += ".a";
    if (origin.size() < inputLength) origin += "a";
    return origin;
}

TEST(UrlAllowList, OriginGrammar) {
    struct Case {
        std::string origin;
        bool valid;
    };
    const std::string label63(63, 'a');
    const Case cases[] = {
        {"http://a", true},
        {"https://a.b.c", true},
        {"HTTP://A.B", true},
        {"hTtPs://a.b", true},
        {"https://a-b.c", true},
        {"https://a--b.c", true},
        {"https://xn--bcher-kva.example", true},
        {"https://1", true},
        {"https://a.1", true},
        {"https://1.2.3.4", true},
        {"https://255.255.255.255:65535", true},
        {"https://999.999.999.999", true},  // no address, but labels of digits are a host name
        {"https://1.2.3.4.5", true},
        {"https://a.b/", true},
        {"https://a.b:0", true},
        {"https://a.b/:8443", true},
        {"https://a.b:00000000000000000000000", true},
        {"https://" + label63 + ".c", true},
        {"https://" + label63 + "." + label63 + "." + label63, true},
        {"https://a.b.c/x", false},
        {"https://user@a.b.c", false},
        {"https://[::1]", false},
        {"https://a_b.c", false},
        {"ftp://a.b.c", false},
        {"a.b.c", false},
        {"", false},
        {"https://", false},
        {"https://a.b.c:", false},
        {"https://-a.b.c", false},
        {"https://a-.b.c", false},
        {"https://a..b", false},
        {"https://.a.b", false},
        {"https://a.b.", false},
        {"https://1.2.3.4.", false},
        {"https://a.b.c:80/", false},
        {"https://a.b//", false},
        {"https://a.b/:", false},
        {"https://a.b:+80", false},
        {"https://a.b:-1", false},
        {"https://a.b:8a", false},
        {"https://a.b:80:81", false},
        {"https://a.b?", false},
        {"https://a.b#x", false},
        {"https://a%2eb", false},
        {"https://a.b.c ", false},
        {" https://a.b", false},
        {"https://a b", false},
        {"https://a.b\n", false},
        {"https://a.\xc3\xa9", false},
        {"http:/a.b", false},
        {"https:a.b", false},
        {"https//a.b", false},
        {"httpss://a.b", false},
        {"htp://a.b", false},
        {"https://" + std::string(64, 'a') + ".c", false},
        {"https://" + std::string(600, 'a') + ".example", false},
        {originOfLength(513), true},
        {originOfLength(longestOrigin), true},
        {originOfLength(longestOrigin) + "_", false},
        {"https://" + std::string(longestOrigin, '1'), false},
    };
    for (const Case& c : cases) {
        setUnlockURL("*");
        TestLog log;
        unlock(c.origin.c_str());
        EXPECT_EQ(urlUnlocked, c.valid) << c.origin;
        EXPECT_EQ(log.contains("[Warning] Input domain is not url"), !c.valid) << c.origin;
        EXPECT_EQ(log.contains("Unlock original domain input: "), c.valid) << c.origin;
    }
}

TEST(UrlAllowList, UnlockedIsStickyUntilTheNextList) {
    setUnlockURL(".bank.example");
    unlock("https://www.bank.example");
    ASSERT_TRUE(urlUnlocked);
    {
        TestLog log;
        unlock("https://evil.example");
        unlock("https://evil.example/path");
        EXPECT_TRUE(urlUnlocked);
        EXPECT_TRUE(log.contains("Input domain is not url"));
        EXPECT_FALSE(log.contains("Unlock original domain input: "));
    }
    urlCheckList.clear();  // emptying the list leaves the state alone
    EXPECT_TRUE(urlUnlocked);
    setUnlockURL("other.example");
    EXPECT_FALSE(urlUnlocked);
    unlock("https://www.bank.example");
    EXPECT_FALSE(urlUnlocked);
}

TEST(UrlAllowList, NothingUnlocksAnEmptyList) {
    setUnlockURL(" ; ");
    TestLog log;
    unlock("https://a.b");
    EXPECT_FALSE(urlUnlocked);
    EXPECT_FALSE(log.contains("Unlock original domain input: "));
}

// A pattern built to backtrack, or an expression that does not compile: the
// exception road, locked, in bounded time, against origins up to the longest.
TEST(UrlAllowList, HostilePatternsGiveUpLocked) {
    // Labels of 63 letters a, up to the longest origin, and one label b.
    std::string longLabels = "https://";
    while (longLabels.size() + 64 + 2 <= longestOrigin) longLabels += std::string(63, 'a') + ".";
    longLabels += "b";
    const std::string oneLabel = "https://" + std::string(63, 'a') + ".b";
    struct Case {
        std::string list;
        std::string origin;
        const char* reason;  // part of the exception's message
    };
    const Case cases[] = {
        {"(a+)+", oneLabel, "limit"},
        {"(a+)+", longLabels, "limit"},
        {"x;(a|aa)+$", longLabels, "limit"},
        {"(*)*c", longLabels, "limit"},
        {"((a*)*)*c", longLabels, "limit"},
        {std::string(20, '*') + "c", longLabels, "limit"},  // each "*" a \S* of its own
        {"(", "https://a.c", "parenthesis"},
        {"(;a.c", "https://a.c", "parenthesis"},  // one broken entry breaks the whole expression
        {"[c", "https://c", "]"},
        {"a)", "https://a", "parenthesis"},
        {"x{2,1}", "https://xx", "out of order"},
        {"(?<n>a)\\k<m>", "https://aa", "subpattern"},
    };
    for (const Case& c : cases) {
        setUnlockURL(c.list.c_str());
        TestLog log;
        const auto started = std::chrono::steady_clock::now();
        unlock(c.origin.c_str());
        const auto took = std::chrono::steady_clock::now() - started;
        EXPECT_FALSE(urlUnlocked) << c.list;
        const std::vector<std::string> reported = log.messagesContaining("unlock exception: ");
        ASSERT_EQ(reported.size(), 1u) << c.list;
        EXPECT_NE(reported[0].find(c.reason), std::string::npos) << reported[0];
        EXPECT_LT(took, std::chrono::seconds(2)) << c.list;
    }
}

// Long texts that are no trouble: wildcards and plain patterns decide against
// the longest origin without giving up.
TEST(UrlAllowList, LongOriginsAreDecided) {
    const std::string longOrigin = originOfLength(longestOrigin);
    struct Case {
        std::string list;
        bool unlocks;
    };
    const Case cases[] = {
        {std::string(20, '*'), true},
        {"*.aa", true},  // the origin ends in ".aa"
        {"a.*.a.aa", true},
        {"*.b", false},
        {"a.a.a", false},
        {std::string(400, 'a') + "*", false},
    };
    for (const Case& c : cases) {
        setUnlockURL(c.list.c_str());
        TestLog log;
        unlock(longOrigin.c_str());
        EXPECT_EQ(urlUnlocked, c.unlocks) << c.list;
        EXPECT_FALSE(log.contains("unlock exception: ")) << c.list;
    }
}

TEST(UrlAllowList, NullOriginIsReported) {
    setUnlockURL("a.b");
    TestLog log;
    unlock(nullptr);
    EXPECT_FALSE(urlUnlocked);
    EXPECT_EQ(log.messagesContaining("Parameter domain is null at QuillmarkUtil/checkURL ").size(), 1u);
}

}  // namespace
