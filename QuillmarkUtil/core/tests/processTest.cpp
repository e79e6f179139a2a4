// Hidden command runners: exit codes with and without the interpreter, and the
// start without waiting.
#include "QuillmarkUtil/core/process.h"
#include "testsupport/logFixture.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

TEST(HideWaitCommand, ReturnsTheCommandsExitCode) {
    struct Case {
        const wchar_t* command;
        bool interpreter;
        int exitCode;
    };
    const Case cases[] = {
        {L"exit 3", true, 3},
        {L"exit 0", true, 0},
        {L"echo abc | find \"xyz\"", true, 1},  // a find that matches nothing
        {L"coreTestHelper.exe exit 7", false, 7},  // found beside the calling program
        {L"cmd /c exit 5", false, 5},
        {L"noSuchProgramAnywhere.exe", false, -1},  // never started: not 0
        {nullptr, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command ? std::string(c.command, c.command + wcslen(c.command)) : "<null>");
        EXPECT_EQ(hideWaitCommand(c.command, c.interpreter), c.exitCode);
    }
}

TEST(HideNOWaitCommand, StartsTheCommandAndLogsIt) {
    LogFixture log;
    ASSERT_TRUE(log.enable("Process"));
    std::wstring marker = testProgramFolder() + L"\\started.marker";
    DeleteFileW(marker.c_str());
    std::wstring command = L"coreTestHelper.exe touch \"" + marker + L"\"";
    hideNOWaitCommand(command.c_str());
    bool started = false;
    for (int i = 0; i < 300 && !started; ++i) {
        started = GetFileAttributesW(marker.c_str()) != INVALID_FILE_ATTRIBUTES;
        if (!started) Sleep(50);
    }
    EXPECT_TRUE(started);
    DeleteFileW(marker.c_str());
    std::string narrowCommand(command.begin(), command.end());
    EXPECT_TRUE(log.contains("[Process][Normal] hideNOWaitCommand: " + narrowCommand));

    hideNOWaitCommand(nullptr);
    EXPECT_TRUE(log.contains("[Process][Warning] Parameter inputCommand is null at process.cpp "));
}
