// The certificate dates of the About box: "certdate.txt" read by its real
// path, and the seconds shown as a local date, also past January 2038.
// The test runs under a fixed time zone given in TZ ("XST-8" or "XST-5:45"),
// which every Wine process honours.
#include "QuillmarkMonitor/tests/monitorTestSupport.h"
#include "QuillmarkMonitor/certDate.h"
#include "QuillmarkMonitor/debugMode.h"
#include "testsupport/logFixture.h"
#include "testsupport/testLog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {
struct DateCase {
    const char* seconds;
    const char* date;      // outside debug mode
    const char* detailed;  // in debug mode
};

// UTC+8: the local date differs from the UTC date for 1700000000
// (2023-11-14 22:13:20 UTC).
const DateCase eightHoursEast[] = {
    {"1700000000", "2023-11-15", "2023-11-15 06:13:20 (UTC+0800)"},
    {"1234567890", "2009-02-14", "2009-02-14 07:31:30 (UTC+0800)"},
    {"2147483647", "2038-01-19", "2038-01-19 11:14:07 (UTC+0800)"},
    // Past the 32-bit limit: the real dates, not 19 January 2038.
    {"2147483648", "2038-01-19", "2038-01-19 11:14:08 (UTC+0800)"},
    {"2524608000", "2050-01-01", "2050-01-01 08:00:00 (UTC+0800)"},
    {"4102444800", "2100-01-01", "2100-01-01 08:00:00 (UTC+0800)"},
    // strtol's reading: blanks skipped, stops at the first non-digit, no number is 0.
    {"  1700000000", "2023-11-15", "2023-11-15 06:13:20 (UTC+0800)"},
    {"1700000000abc", "2023-11-15", "2023-11-15 06:13:20 (UTC+0800)"},
    {"+2524608000", "2050-01-01", "2050-01-01 08:00:00 (UTC+0800)"},
    {"abc", "1970-01-01", "1970-01-01 08:00:00 (UTC+0800)"},
    {"", "1970-01-01", "1970-01-01 08:00:00 (UTC+0800)"},
    // Before 1970 or beyond any date the runtime knows: no date.
    {"-100", "null", "null"},
    {"99999999999999999999", "null", "null"},
};

// UTC+5:45: the minutes of the offset.
const DateCase fiveHoursFortyFiveEast[] = {
    {"1700000000", "2023-11-15", "2023-11-15 03:58:20 (UTC+0545)"},
    {"2147483648", "2038-01-19", "2038-01-19 08:59:08 (UTC+0545)"},
    {"4102444800", "2100-01-01", "2100-01-01 05:45:00 (UTC+0545)"},
    {"0", "1970-01-01", "1970-01-01 05:45:00 (UTC+0545)"},
};

struct Zone {
    const char* tz;
    const DateCase* cases;
    size_t count;
};
const Zone zones[] = {
    {"XST-8", eightHoursEast, sizeof eightHoursEast / sizeof eightHoursEast[0]},
    {"XST-5:45", fiveHoursFortyFiveEast, sizeof fiveHoursFortyFiveEast / sizeof fiveHoursFortyFiveEast[0]},
};

class CertDateTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = freshFolder(L"データ-證書");
        useDataFolder(folder);
    }
    void TearDown() override { debugModeOn.store(false); }
    std::wstring certFile() const { return folder + L"\\certdate.txt"; }
    std::wstring folder;
};

TEST_F(CertDateTest, SecondsAreShownAsTheLocalDate) {
    const char* tz = getenv("TZ");
    ASSERT_NE(tz, nullptr) << "the test needs a fixed time zone";
    const Zone* zone = nullptr;
    for (const Zone& candidate : zones)
        if (std::string(candidate.tz) == tz) zone = &candidate;
    ASSERT_NE(zone, nullptr) << tz;
    for (size_t i = 0; i < zone->count; ++i) {
        const DateCase& c = zone->cases[i];
        debugModeOn.store(false);
        EXPECT_EQ(formatCertDate(c.seconds), c.date) << "\"" << c.seconds << "\"";
        debugModeOn.store(true);
        EXPECT_EQ(formatCertDate(c.seconds), c.detailed) << "\"" << c.seconds << "\"";
    }
}

TEST_F(CertDateTest, TheFileGivesItsTwoLines) {
    struct Case {
        const char* content;
        const char* notBefore;
        const char* notAfter;
    };
    const Case cases[] = {
        {"1700000000\r\n4102444800\r\n", "1700000000", "4102444800"},
        {"1700000000\n4102444800", "1700000000", "4102444800"},
        {"1700000000\n", "1700000000", ""},
        {"", "", ""},
        {"1\n2\n3\n", "1", "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        writeTextFile(certFile(), std::string(c.content));
        char notBefore[certDateRoom] = "x";
        char notAfter[certDateRoom] = "x";
        ASSERT_EQ(getCertDate(notBefore, notAfter), 0);
        EXPECT_STREQ(notBefore, c.notBefore);
        EXPECT_STREQ(notAfter, c.notAfter);
    }
}

TEST_F(CertDateTest, AMissingFileIsReportedAndLogged) {
    TestLog log;
    char notBefore[certDateRoom] = "";
    char notAfter[certDateRoom] = "";
    EXPECT_EQ(getCertDate(notBefore, notAfter), -1);
    EXPECT_TRUE(log.contains("QuillmarkMonitor readCertFile: Failed"));
    EXPECT_FALSE(log.contains("cNotBefore: "));
    // The path in the log is the real one, characters outside ASCII included.
    const std::string folderUtf8 = "データ-證書\\certdate.txt";
    const std::vector<std::string> paths = log.messagesContaining("QuillmarkMonitor getCertDate filepath: ");
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_NE(paths[0].find(folderUtf8), std::string::npos) << paths[0];
}

TEST_F(CertDateTest, AReadFileIsLogged) {
    writeTextFile(certFile(), std::string("1700000000\n4102444800\n"));
    TestLog log;
    char notBefore[certDateRoom] = "";
    char notAfter[certDateRoom] = "";
    ASSERT_EQ(getCertDate(notBefore, notAfter), 0);
    for (const char* line : {"NotBefore: 1700000000", "NotAfter: 4102444800", "cNotBefore: 1700000000",
                             "cNotAfter: 4102444800"})
        EXPECT_TRUE(log.contains(line)) << line;
}

TEST_F(CertDateTest, AbsentArgumentsAreRefused) {
    writeTextFile(certFile(), std::string("1\n2\n"));
    char buffer[certDateRoom] = "";
    EXPECT_EQ(readCertFile(nullptr, buffer, certFile().c_str()), -1);
    EXPECT_EQ(readCertFile(buffer, nullptr, certFile().c_str()), -1);
    EXPECT_EQ(readCertFile(buffer, buffer, nullptr), -1);
    EXPECT_EQ(formatCertDate(nullptr), std::string("1970-01-01"));
}
}  // namespace
