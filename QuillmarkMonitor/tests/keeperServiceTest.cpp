// The keeper with the real signing service beside the test: the service's own
// orderly end is followed by a start with "1" (which the service logs as a
// crash it recovered from), a restart and a session switch start it again
// with "0", and a stop keeps it stopped.
#include "Quillmark/tests/serviceFixture.h"
#include "QuillmarkMonitor/keeper.h"
#include "QuillmarkMonitor/keeperState.h"
#include "QuillmarkMonitor/processHelpers.h"
#include "QuillmarkMonitor/tests/keeperHarness.h"
#include "QuillmarkUtil/ipc/ipcNames.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <wtsapi32.h>

namespace {
const char servingLine[] = "VelmoraQuillmark initialization: Success";
const char crashLine[] = "Detected Quillmark crash";
const DWORD quietMs = 2500;

class KeeperServiceTest : public ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        installDataFolder();
        // The keeper runs in this program and logs beside the service.
        log.enable("QuillmarkMonitorTest");
    }
    bool serviceRunning() const { return isProcessRunning(L"VelmoraQuillmark.exe"); }
};

TEST_F(KeeperServiceTest, KeepsTheServiceThroughItsEndRestartSessionSwitchAndStop) {
    KeeperRun keeper;
    ASSERT_TRUE(waitForLines(servingLine, 1, 60000));
    EXPECT_FALSE(openSession().empty());
    EXPECT_EQ(countLines(crashLine), 0u);

    // The service stops itself (code 0): the next start carries "1".
    ASSERT_TRUE(sendByWindowMessage(QM_INSTRUCTION_STOP));
    ASSERT_TRUE(waitForLines(servingLine, 2, 60000));
    EXPECT_EQ(countLines(crashLine), 1u);
    EXPECT_EQ(KeeperState.load(), keeperRun);

    // A restart ends it and starts a new one with "0".
    restartMainProgram();
    ASSERT_TRUE(waitForLines(servingLine, 3, 60000));
    EXPECT_EQ(countLines(crashLine), 1u);
    EXPECT_EQ(KeeperState.load(), keeperRestarting);
    EXPECT_FALSE(openSession().empty());
    onIpcStart();

    // Windows tells both programs of the lock: the service ends itself and the
    // keeper starts nothing until the unlock, then starts it with "0".
    HWND channel = keeper.channelWindow();
    ASSERT_TRUE(channel);
    ASSERT_TRUE(sendSessionChange(channel, WTS_SESSION_LOCK));
    ASSERT_TRUE(sendSessionChange(WTS_SESSION_LOCK));
    ASSERT_TRUE(waitForLog("[Keeper] Detect user switch out event, into sleep mode"));
    Sleep(quietMs);
    EXPECT_EQ(countLines(servingLine), 3u);
    EXPECT_FALSE(serviceRunning());
    ASSERT_TRUE(sendSessionChange(channel, WTS_SESSION_UNLOCK));
    ASSERT_TRUE(waitForLines(servingLine, 4, 60000));
    EXPECT_EQ(countLines(crashLine), 1u);

    // Stop: the service ends and stays ended.
    stopMainProgram();
    EXPECT_EQ(KeeperState.load(), keeperStopped);
    EXPECT_FALSE(serviceRunning());
    Sleep(quietMs);
    EXPECT_FALSE(serviceRunning());
    EXPECT_EQ(countLines(servingLine), 4u);
    EXPECT_EQ(countLines("Start Quillmark main program"), 4u);
}
}  // namespace
