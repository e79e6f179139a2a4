// URL allow-list: pattern rewriting, which origins unlock which lists, the
// origin syntax check, sticky unlock, and the failures that leave it locked.
#include <gtest/gtest.h>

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
    };
    for (const Case& c : cases) {
        setUnlockURL(c.list);
        TestLog log;
        unlock(c.origin);
        EXPECT_EQ(urlUnlocked, c.unlocks) << c.list << " " << c.origin;
        EXPECT_TRUE(log.contains(std::string("Unlock original domain input: ") + c.origin)) << c.origin;
    }
}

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
        {originOfLength(512), true},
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
        {originOfLength(513), false},
        {originOfLength(600), false},
        // Far beyond any host name; the check must stay cheap on it.
        {originOfLength(40000), false},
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

// Characters that would have a meaning in an expression are plain text in a
// pattern; no host holds them, so such a pattern admits nothing.
TEST(UrlAllowList, PatternCharactersOtherThanStarAreLiteral) {
    struct Case {
        const char* list;
        const char* origin;
        bool unlocks;
    };
    const Case cases[] = {
        {"ab?.com", "https://a.com", false},
        {"ab?.com", "https://ab.com", false},
        {"a.com|evil.org", "https://evil.org", false},
        {"a.com|evil.org", "https://a.com", false},
        {"a+.com", "https://aa.com", false},
        {"[ab].com", "https://a.com", false},
        {"(a).com", "https://a.com", false},
        {"^a.com$", "https://a.com", false},
        {"a{2}.com", "https://aa.com", false},
        {"a.c", "https://abc", false},
        {"\\S*.com", "https://x.com", false},
        {"*.com", "https://x.com", true},
        {"a\\.com", "https://a.com", false},
        {"a\\*.com", "https://a.com", false},
        {".*", "https://a.b", true},  // "*.*": a dot somewhere, not "any character"
        {".*", "https://ab", false},
        {"*-*", "https://a-b.c", true},
        {"a*b*c", "https://a.xbx.c", true},
        {"a*b*c", "https://a.x.c", false},
        {"*ab*ab*", "https://xabab", true},
        {"*aba", "https://abaaba", true},
        {"ab*ba", "https://aba", false},
    };
    for (const Case& c : cases) {
        setUnlockURL(c.list);
        TestLog log;
        unlock(c.origin);
        EXPECT_EQ(urlUnlocked, c.unlocks) << c.list << " " << c.origin;
        EXPECT_FALSE(log.contains("unlock exception: ")) << c.list;
    }
}

// Patterns that make a backtracking matcher run for ages, or that are broken
// expressions, against hosts near the longest origin: each must simply finish.
TEST(UrlAllowList, HostilePatternsFinish) {
    std::string longHost = "https://";
    while (longHost.size() + 64 <= 500) longHost += std::string(63, 'a') + ".";
    longHost += std::string(500 - longHost.size(), 'a');
    std::string manyStarsThenB;
    for (int i = 0; i < 20; i++) manyStarsThenB += "*a";
    manyStarsThenB += "*b";
    const std::string twentyStars(20, '*');
    struct Case {
        std::string list;
        bool unlocks;
    };
    const Case cases[] = {
        {twentyStars + "b", false},
        {twentyStars, true},
        {manyStarsThenB, false},
        {manyStarsThenB.substr(0, manyStarsThenB.size() - 1), true},
        {"(a+)+$", false},
        {"(a|aa)*b", false},
        {"[", false},
        {"a{1000}", false},
        {std::string(4000, '*') + "b;" + std::string(4000, 'a') + "*", false},
    };
    for (const Case& c : cases) {
        setUnlockURL(c.list.c_str());
        TestLog log;
        unlock(longHost.c_str());
        EXPECT_EQ(urlUnlocked, c.unlocks) << c.list;
        EXPECT_TRUE(log.contains("Unlock original domain input: ")) << c.list;
        EXPECT_FALSE(log.contains("unlock exception: ")) << c.list;
    }
}

// A pattern that is a broken expression is kept as written and admits nothing.
TEST(UrlAllowList, FailuresLeaveItLocked) {
    setUnlockURL("(a.b;[c");
    EXPECT_EQ(urlCheckList, (Texts{"(a\\.b", "[c"}));
    {
        TestLog log;
        unlock("https://a.b");
        EXPECT_FALSE(urlUnlocked);
        EXPECT_FALSE(log.contains("unlock exception: "));
    }
    TestLog log;
    unlock(nullptr);
    EXPECT_FALSE(urlUnlocked);
    EXPECT_TRUE(log.contains("domain"));
    EXPECT_TRUE(log.contains("Parameter "));
}

}  // namespace
