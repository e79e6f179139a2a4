// Version comparison: separators, blanks, numeric and text parts, error codes.
#include "QuillmarkUtil/core/textTools.h"
#include "capturedLog.h"

#include <gtest/gtest.h>

TEST(CompareVersion, Table) {
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    const Case cases[] = {
        {"3.0.23", "3,0,23", 0},
        {"3.0.9", "3.0.10", -1},
        {"3.0.10", "3.0.9", 1},
        {"3.1", "3.0.5", 3},
        {"3..1", "3.0.1", 61005},
        {"3.0.1", "3.0.", 61005},
        {"", "", 0},
        {" 3 . 0 . 23 ", "3.0.23", 0},
        {"1.0721", "1.721", 0},
        {"1.-2", "1.0", -1},
        {"3.0x", "3.0x", 0},
        {"3.0a", "3.0b", 2},
        {"3.1", "3.x", 2},
        {"99999999999.1", "1.1", 2},
        {nullptr, "1", 61001},
        {"1", nullptr, 61001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a ? c.a : "<null>") + " vs " + (c.b ? c.b : "<null>"));
        EXPECT_EQ(compareVersion(c.a, c.b), c.expected);
    }
}

TEST(CompareVersion, TextPartsAreLogged) {
    CapturedLog log;
    EXPECT_EQ(compareVersion("3.0a", "3.0b"), 2);
    EXPECT_EQ(log.linesWith("[Warning] Version check: String compare mode").size(), 1u);
    EXPECT_EQ(log.linesWith("[Warning]  - Version A: 0a").size(), 1u);
    EXPECT_EQ(log.linesWith("[Warning]  - Version B: 0b").size(), 1u);

    EXPECT_EQ(compareVersion(nullptr, nullptr), 61001);
    EXPECT_EQ(log.linesWith("Parameter inputVersionA is null at versionCompare.cpp ").size(), 1u);
    EXPECT_EQ(log.linesWith("Parameter inputVersionB is null at versionCompare.cpp ").size(), 1u);
}
