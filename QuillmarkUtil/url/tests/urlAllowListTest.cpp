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
        {"ab?.com", "https://a.com", true},  // other characters keep their expression meaning
        {"a.com|evil.org", "https://evil.org", true},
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

TEST(UrlAllowList, OriginsThatAreNoUrl) {
    const std::string longHost = "https://" + std::string(600, 'a') + ".example";
    const std::string manyLabels = [] {
        std::string origin = "https://a";
        while (origin.size() < 600) origin += ".a";
        return origin;
    }();
    // Valid in form, but far beyond any host name: the expression matcher
    // recurses per character and would run out of stack on it.
    std::string hugeOrigin = "https://a";
    while (hugeOrigin.size() < 40000) hugeOrigin += ".a";
    const std::string notUrls[] = {
        "https://a.b.c/x", "https://user@a.b.c", "https://[::1]", "https://a_b.c", "ftp://a.b.c",
        "a.b.c", "", "https://a.b.c:", "https://-a.b.c", "https://a.b.c:80/", "https://a.b.c ",
        "https://" + std::string(64, 'a') + ".c", longHost, manyLabels, hugeOrigin,
    };
    setUnlockURL("*");
    for (const std::string& origin : notUrls) {
        TestLog log;
        unlock(origin.c_str());
        EXPECT_FALSE(urlUnlocked) << origin;
        EXPECT_TRUE(log.contains("[Warning] Input domain is not url")) << origin;
        EXPECT_FALSE(log.contains("Unlock original domain input: ")) << origin;
    }
    const std::string longestLabel = "https://" + std::string(63, 'a') + ".c";
    unlock(longestLabel.c_str());
    EXPECT_TRUE(urlUnlocked);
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

TEST(UrlAllowList, FailuresLeaveItLocked) {
    setUnlockURL("(a.b;[c");
    EXPECT_EQ(urlCheckList, (Texts{"(a\\.b", "[c"}));
    {
        TestLog log;
        unlock("https://a.b");
        EXPECT_FALSE(urlUnlocked);
        EXPECT_TRUE(log.contains("unlock exception: "));
    }
    TestLog log;
    unlock(nullptr);
    EXPECT_FALSE(urlUnlocked);
    EXPECT_TRUE(log.contains("domain"));
    EXPECT_TRUE(log.contains("Parameter "));
}

}  // namespace
