// Dated and rolled log file names.
#include "QuillmarkUtil/core/orvLog.h"

#include <gtest/gtest.h>

TEST(LogFileName, DateAndCounterGoBeforeTheLastDot) {
    struct Case {
        const char* logFile;
        int roll;
        const char* expected;
    };
    const Case cases[] = {
        {"C:\\OrvLog.log", 0, "C:\\OrvLog_20240520.log"},
        {"C:\\OrvLog.log", 2, "C:\\OrvLog_20240520_2.log"},
        {"D:\\logs\\app.txt", 1, "D:\\logs\\app_20240520_1.txt"},
        {"C:\\a.b\\log", 0, "C:\\a_20240520.b\\log"},  // the only "." is in a folder name
        {"C:\\logs\\log", 0, "C:\\logs\\log_20240520"},
        {"C:\\logs\\log", 3, "C:\\logs\\log_20240520_3"},
        {"C:\\x.tar.gz", 0, "C:\\x.tar_20240520.gz"},
        {"", 0, "_20240520"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logFile);
        EXPECT_EQ(logFileNameFor(c.logFile, 2024, 5, 20, c.roll), c.expected);
    }
}

TEST(LogFileName, IsCutTo127Characters) {
    std::string longSetting = "C:\\" + std::string(130, 'x') + ".log";
    std::string name = logFileNameFor(longSetting.c_str(), 2024, 1, 2, 0);
    EXPECT_EQ(name.size(), 127u);
    EXPECT_EQ(name, ("C:\\" + std::string(130, 'x') + "_20240102.log").substr(0, 127));
}
