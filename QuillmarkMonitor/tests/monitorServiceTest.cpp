// The real VelmoraQuillmarkMonitor.exe keeping the real signing service beside
// it: the service comes up with "0" (no crash marker), Stop ends it and it
// stays ended, Start and Restart bring it back as a fresh start, and the
// Suicide instruction ends both. Read from the two programs' log lines.
#include "Quillmark/tests/serviceFixture.h"
#include "QuillmarkMonitor/commandIds.h"
#include "QuillmarkMonitor/processHelpers.h"
#include "QuillmarkUtil/ipc/ipcNames.h"
#include "QuillmarkUtil/ipc/tests/ipcPeerSupport.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <optional>

namespace {
const wchar_t monitorClass[] = L"VelmoraQuillmarkMonitor.exe";
const char serviceUp[] = "VelmoraQuillmark initialization: Success";
const char serviceDown[] = "VelmoraQuillmark terminated.";

class MonitorServiceTest : public ServiceFixture {
protected:
    void TearDown() override {
        if (monitor && monitor->wait(0) == -1) {
            if (HWND window = FindWindowW(monitorClass, nullptr)) PostMessageW(window, WM_CLOSE, 0, 0);
            if (monitor->wait(20000) == -1) monitor->kill();
        }
        killProcess();
        ServiceFixture::TearDown();
    }

    bool command(unsigned inputCommand) {
        DWORD_PTR result = 0;
        return SendMessageTimeoutW(window, WM_COMMAND, inputCommand, 0, SMTO_NORMAL, 30000, &result) != 0;
    }

    std::optional<ChildProcess> monitor;
    HWND window = nullptr;
};

TEST_F(MonitorServiceTest, KeepsTheRealServiceThroughStopStartRestartAndSuicide) {
    ASSERT_NO_FATAL_FAILURE(installDataFolder());
    monitor.emplace(startHelper(L"VelmoraQuillmarkMonitor.exe", L""));
    ASSERT_NE(monitor->process, nullptr);
    ASSERT_TRUE(waitForLog(serviceUp, 60000));
    for (int i = 0; i < 200 && !(window = FindWindowW(monitorClass, nullptr)); i++) Sleep(100);
    ASSERT_NE(window, nullptr);

    struct Step {
        const char* name;
        unsigned command;
        size_t upLines;    // service starts seen after the step
        size_t downLines;  // service ends seen after the step
    };
    const Step steps[] = {
        {"Stop", commandStop, 1, 1},
        {"Start", commandStart, 2, 1},
        {"Restart", commandRestart, 3, 2},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        ASSERT_TRUE(command(step.command));
        EXPECT_TRUE(waitForLines(serviceDown, step.downLines, 60000));
        EXPECT_TRUE(waitForLines(serviceUp, step.upLines, 60000));
        // Nothing more follows: a stopped service stays stopped, a started one runs on.
        Sleep(3000);
        EXPECT_EQ(countLines(serviceUp), step.upLines);
        EXPECT_EQ(countLines(serviceDown), step.downLines);
        EXPECT_EQ(serviceWindow() != nullptr, step.upLines > step.downLines);
    }
    // Every start came with the counter "0".
    EXPECT_EQ(countLines("Detected Quillmark crash"), 0u);

    sendRawCopyData("VelmoraQuillmarkMonitor.exe",
                    signedMessageJson("VelmoraQuillmarkMonitor.exe", QM_INSTRUCTION_SUICIDE));
    EXPECT_EQ(monitor->wait(30000), 0);
    EXPECT_TRUE(waitForLines(serviceDown, 3, 30000));
    EXPECT_EQ(serviceWindow(), nullptr);
    EXPECT_EQ(countLines("VelmoraQuillmarkMonitor.exe terminated."), 1u);
}
}  // namespace
