// The log front end and OrvLog, checked in the real log files that the test's
// settings file (next to the test program) points to.
#include "QuillmarkUtil/core/log.h"
#include "QuillmarkUtil/core/orvLog.h"
#include "QuillmarkUtil/core/report.h"
#include "QuillmarkUtil/core/wideText.h"
#include "testsupport/logFixture.h"
#include "testsupport/processRunner.h"
#include "daclEntries.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

namespace {
const char stamp[] = R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3})";

std::string ids() {
    char text[32];
    snprintf(text, sizeof text, "[%05lu-%05lu]", GetCurrentProcessId() % 100000, GetCurrentThreadId() % 100000);
    return text;
}

std::string escaped(const std::string& text) { return std::regex_replace(text, std::regex(R"([\[\]().*+?\\^$|{}])"), R"(\$&)"); }

std::wstring today() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    wchar_t text[16];
    swprintf(text, 16, L"%04d%02d%02d", now.wYear, now.wMonth, now.wDay);
    return text;
}

bool exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::string narrow(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text) out += static_cast<char>(c);
    return out;
}
}  // namespace

TEST(Log, LinePrefixBannerAndEnableLines) {
    LogFixture log;
    ASSERT_TRUE(log.enable("VelmoraQuillmark"));
    EXPECT_TRUE(isLogEnabled());

    std::vector<std::string> state = log.linesContaining("Log state: Enable");
    ASSERT_EQ(state.size(), 1u);
    std::regex full(std::string("^") + stamp + " \\[DEBUG\\] " + escaped(ids()) +
                    R"( \[VelmoraQuillmark\]\[Normal\] Log state: Enable$)");
    EXPECT_TRUE(std::regex_match(state[0], full)) << state[0];

    std::vector<std::string> enable = log.linesContaining("Log Enable '");
    ASSERT_EQ(enable.size(), 1u);
    EXPECT_EQ(LogFixture::messageOf(enable[0]), "Log Enable '" + narrow(log.settingsPath()) + "'");
    EXPECT_NE(enable[0].find(" [DEBUG] "), std::string::npos);

    std::vector<std::string> banner = log.linesContaining(" setLog Compile Time : ");
    ASSERT_EQ(banner.size(), 1u);
    EXPECT_TRUE(std::regex_search(LogFixture::messageOf(banner[0]),
                                  std::regex(R"(^logFront\.cpp \d+ setLog Compile Time : \w{3} [ \d]\d \d{4} \d\d:\d\d:\d\d$)")))
        << banner[0];
    // The files carry the date before the extension.
    std::vector<std::wstring> files = fileNamesIn(log.logFolder());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0], L"test_" + today() + L".log");
}

TEST(Log, WritersJoinMessageAndValueWithTheirTags) {
    LogFixture log;
    ASSERT_TRUE(log.enable("Writers"));
    logNormal("normal: ", "text");
    logNormalInt("normalInt: ", -42);
    logNormalWide("normalWide: ", L"w\u00e9de");
    logNormalWide("emptyWide: ", nullptr);
    logWarning("warning: ", "careful");
    logWarningInt("warningInt: ", 7);
    logError("error: ", "broken");
    logErrorInt("errorInt: ", 2147483647);
    logNormal(nullptr, nullptr);
    logError("no value ", nullptr);

    const char* expected[] = {
        "[Writers][Normal] normal: text",      "[Writers][Normal] normalInt: -42",
        "[Writers][Normal] normalWide: w\xc3\xa9" "de", "[Writers][Normal] emptyWide: ",
        "[Writers][Warning] warning: careful", "[Writers][Warning] warningInt: 7",
        "[Writers][Error] error: broken",      "[Writers][Error] errorInt: 2147483647",
        "[Writers][Normal] ",                  "[Writers][Error] no value ",
    };
    std::vector<std::string> messages;
    for (const std::string& line : log.lines()) messages.push_back(LogFixture::messageOf(line));
    ASSERT_GE(messages.size(), std::size(expected));
    std::vector<std::string> last(messages.end() - std::size(expected), messages.end());
    EXPECT_EQ(last, std::vector<std::string>(std::begin(expected), std::end(expected)));
}

// Wide values follow the foundation's code page: the monitor switches it to
// 950 while it reads component names, and their lines then carry Big5.
TEST(Log, WideValuesUseTheCurrentCodePage) {
    LogFixture log;
    ASSERT_TRUE(log.enable("Pages"));
    struct Case {
        int32_t codePage;
        const wchar_t* value;
        std::string logged;
    };
    const Case cases[] = {
        {65001, L"\u5143\u4ef6", "\xe5\x85\x83\xe4\xbb\xb6"},
        {950, L"\u5143\u4ef6", "\xa4\xb8\xa5\xf3"},
        {950, L"plain", "plain"},
    };
    const int32_t saved = conversionCodePage;
    for (const Case& c : cases) {
        conversionCodePage = c.codePage;
        logNormalWide("name: ", c.value);
        conversionCodePage = saved;
        EXPECT_EQ(log.linesContaining("[Pages][Normal] name: " + c.logged).size(), 1u) << c.codePage;
    }
}

TEST(Log, FailureReportsNameTheCallSite) {
    LogFixture log;
    ASSERT_TRUE(log.enable("Reports"));
    int nullLine = __LINE__ + 1;
    QM_NULL_PARAM("inputSomething");
    int allocLine = __LINE__ + 1;
    QM_ALLOC_FAIL();
    EXPECT_TRUE(log.contains("[Reports][Warning] Parameter inputSomething is null at logTest.cpp " +
                             std::to_string(nullLine)));
    EXPECT_TRUE(log.contains("[Reports][Error] Memory allocate fail at file: logTest.cpp"));
    EXPECT_TRUE(log.contains("[Reports][Error] Memory allocate fail at line: " + std::to_string(allocLine)));
}

TEST(Log, Level4WritesOnlyTheEnableLineAsInfo) {
    LogFixture log(4);
    ASSERT_TRUE(log.enable());
    logNormal("not written ", "at level 5");
    EXPECT_EQ(writeLog(5, "%s", "above the level"), -2);
    EXPECT_EQ(writeLog(4, "%s %d", "at the level", 4), 0);
    std::vector<std::string> lines = log.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(std::regex_match(lines[0], std::regex(std::string("^") + stamp + R"( \[INFO \] \[\d{5}-\d{5}\] Log Enable '.*'$)")))
        << lines[0];
    EXPECT_EQ(LogFixture::messageOf(lines[1]), "at the level 4");
}

TEST(Log, Level0WritesTheEnableLineWithAnEmptyTag) {
    LogFixture log(0);
    ASSERT_TRUE(log.enable());
    logWarning("not written", "");
    std::vector<std::string> lines = log.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(std::regex_match(lines[0], std::regex(std::string("^") + stamp + R"(  \[\d{5}-\d{5}\] Log Enable '.*'$)")))
        << lines[0];
}

TEST(Log, SettingsWithoutLogLevelOrPrefixLeaveLoggingOff) {
    LogFixture log;
    writeTextFile(log.settingsPath(), "[VelmoraQuillmark]\r\nLog File=" + narrow(log.logFileSetting()) +
                                          "\r\n[Other]\r\nLog Level=5\r\n");
    EXPECT_FALSE(setLog("Off"));
    EXPECT_FALSE(isLogEnabled());
    logError("not written", "");
    EXPECT_FALSE(setLog(nullptr));
    EXPECT_TRUE(log.lines().empty());
}

TEST(Log, PrefixIsCutAndKeptWhileOn) {
    LogFixture log;
    std::string longPrefix(70, 'p');
    longPrefix.replace(60, 10, "0123456789");
    ASSERT_TRUE(setLog(longPrefix.c_str()));
    EXPECT_TRUE(setLog("Second"));  // already on: nothing changes
    logNormal("which prefix", "");
    std::vector<std::string> lines = log.linesContaining("which prefix");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(LogFixture::messageOf(lines[0]), "[" + longPrefix.substr(0, 63) + "][Normal] which prefix");
    EXPECT_EQ(log.linesContaining("Log state: Enable").size(), 1u);
}

TEST(Log, DisableWritesItsStateAndANewSwitchOnRereadsTheSettings) {
    LogFixture log;
    ASSERT_TRUE(log.enable("Cycle"));
    disableLog();
    EXPECT_FALSE(isLogEnabled());
    logNormal("while off", "");
    EXPECT_EQ(writeLog(5, "%s", "level 0 while off"), -2);
    EXPECT_EQ(log.linesContaining("[Cycle][Normal] Log state: Disable").size(), 1u);
    EXPECT_TRUE(log.linesContaining("while off").empty());

    // A changed settings file counts from the next switch-on.
    writeTextFile(log.settingsPath(), "[VelmoraQuillmark]\r\nLog File=" + narrow(log.logFolder()) +
                                          "\\second.txt\r\nLog Level=5\r\n");
    ASSERT_TRUE(setLog("Again"));
    logNormal("after", "");
    EXPECT_EQ(log.linesContaining("[Again][Normal] after").size(), 1u);
    EXPECT_TRUE(exists(log.logFolder() + L"\\second_" + today() + L".txt"));
}

TEST(Log, SwitchingOnAndOffKeepsOneMutexHandle) {
    LogFixture log;
    ASSERT_TRUE(log.enable());
    disableLog();
    DWORD before = 0;
    ASSERT_TRUE(GetProcessHandleCount(GetCurrentProcess(), &before));
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(log.enable());
        disableLog();
    }
    DWORD after = 0;
    ASSERT_TRUE(GetProcessHandleCount(GetCurrentProcess(), &after));
    EXPECT_EQ(after, before);
}

// Another process that may only wait on the log mutex takes it, writes and
// gives it back; this process then takes it at once and goes on writing.
TEST(Log, TheLogMutexNeedsOnlySynchronize) {
    LogFixture log;
    ASSERT_TRUE(log.enable("Parent"));
    EXPECT_EQ(mutexDaclEntries(L"Global\\OrvLog"), (std::vector<std::string>{"S-1-1-0=0x100000", "S-1-5-18=0x1f0001"}));

    const std::wstring readyName = L"Local\\coreLogMutexReady_" + std::to_wstring(GetCurrentProcessId());
    const std::wstring goName = L"Local\\coreLogMutexGo_" + std::to_wstring(GetCurrentProcessId());
    HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, readyName.c_str());
    HANDLE go = CreateEventW(nullptr, TRUE, FALSE, goName.c_str());
    ASSERT_TRUE(ready && go);
    ChildProcess child = startHelper(L"coreTestHelper.exe", L"syncwrite Child " + readyName + L" " + goName);
    ASSERT_NE(child.process, nullptr);
    EXPECT_EQ(WaitForSingleObject(ready, 30000), static_cast<DWORD>(WAIT_OBJECT_0));

    // The child is still alive: a mutex it had kept would time out here (and
    // read as abandoned only once it has ended). Other tests of the prefix log
    // under the same mutex, so the wait allows for their short holds.
    HANDLE mine = OpenMutexW(SYNCHRONIZE, FALSE, L"Global\\OrvLog");
    ASSERT_NE(mine, nullptr) << GetLastError();
    EXPECT_EQ(WaitForSingleObject(mine, 5000), static_cast<DWORD>(WAIT_OBJECT_0));
    EXPECT_TRUE(ReleaseMutex(mine));
    CloseHandle(mine);
    logNormal("parent writes after the child", "");

    SetEvent(go);
    EXPECT_EQ(child.wait(), 0);
    CloseHandle(ready);
    CloseHandle(go);
    EXPECT_EQ(log.linesContaining("[Child][Normal] written while holding the log mutex").size(), 1u);
    EXPECT_EQ(log.linesContaining("[Parent][Normal] parent writes after the child").size(), 1u);
}

TEST(Log, RollsToCountedNamesPastMaxSize) {
    LogFixture log(5, "Log MaxSize=300\r\n");
    ASSERT_TRUE(log.enable("Roll"));
    for (int i = 0; i < 12; ++i) logNormalInt("roll line ", i);
    std::vector<std::wstring> files = fileNamesIn(log.logFolder());
    ASSERT_GE(files.size(), 3u);
    std::wstring day = today();
    for (size_t counter = 0; counter < files.size(); ++counter) {
        std::wstring name = counter == 0 ? L"test_" + day + L".log"
                                         : L"test_" + day + L"_" + std::to_wstring(counter) + L".log";
        std::wstring path = log.logFolder() + L"\\" + name;
        ASSERT_TRUE(exists(path)) << narrow(name);
        // A file is left once it is past the limit, so only its last line may cross it.
        std::string text = readWholeFile(path);
        size_t lastLine = text.size() < 2 ? std::string::npos : text.rfind('\n', text.size() - 2);
        if (lastLine != std::string::npos) {
            EXPECT_LT(lastLine, 300u) << narrow(name);
        }
    }
    std::vector<std::string> lines = log.linesContaining("roll line ");
    ASSERT_EQ(lines.size(), 12u);
    // The files in counter order hold the lines in order (file names sort so for < 10 files).
    for (int i = 0; i < 12; ++i) EXPECT_NE(lines[i].find("roll line " + std::to_string(i)), std::string::npos);
}

TEST(Log, LinesOfTwoProcessesStayWhole) {
    LogFixture log;
    ASSERT_TRUE(log.enable("Parent"));
    ChildProcess child = startHelper(L"coreTestHelper.exe", L"log Child 150");
    ASSERT_NE(child.process, nullptr);
    for (int i = 0; i < 150; ++i) logNormalInt("parent line ", i);
    ASSERT_EQ(child.wait(), 0);

    std::regex whole(std::string("^") + stamp + R"( \[DEBUG\] \[\d{5}-\d{5}\] .*$)");
    int parentLines = 0;
    int childLines = 0;
    for (const std::string& line : log.lines()) {
        EXPECT_TRUE(std::regex_match(line, whole)) << line;
        if (line.find("[Parent][Normal] parent line ") != std::string::npos) ++parentLines;
        if (line.find("[Child][Normal] helper line ") != std::string::npos) ++childLines;
    }
    EXPECT_EQ(parentLines, 150);
    EXPECT_EQ(childLines, 150);
}
