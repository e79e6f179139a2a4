// The debug-mode event: each pulse that the monitor gives flips the service's
// logging, so two pulses leave it as it was.
#include "Quillmark/tests/serviceClient.h"
#include "Quillmark/tests/serviceFixture.h"
#include "QuillmarkUtil/ipc/ipcNames.h"
#include "QuillmarkUtil/ipc/ipcSend.h"
#include "testsupport/pulseUntil.h"

#include <windows.h>

namespace {
const char serviceLine[] = "[VelmoraQuillmark][";

class DebugModeTest : public ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        // Created as the monitor creates it: manual reset, not signalled.
        event = CreateEventW(nullptr, TRUE, FALSE, L"VelmoraQuillmark_DEBUG_MODE");
        ASSERT_NE(event, nullptr);
    }
    void TearDown() override {
        ServiceFixture::TearDown();
        CloseHandle(event);
    }
    // The monitor's pulse: set and reset at once.
    void pulse() {
        SetEvent(event);
        ResetEvent(event);
    }
    bool echo() {
        return postToService("{\"FunctionName\":\"QuillmarkEcho\",\"SessionId\":\"\",\"PathID\":\"" TEST_ADAPTER_PATH_ID
                             "\",\"minServerVersion\":\"3.0.0.0\"}",
                             TEST_ALLOWED_ORIGIN)
                   .status == 200;
    }
    HANDLE event = nullptr;
};

TEST_F(DebugModeTest, EachPulseFlipsLogging) {
    installDataFolder();
    startService();
    ASSERT_TRUE(waitUntilServing());
    EXPECT_EQ(countLines("debugStatusUpdateEvent init failed"), 0u);

    ASSERT_TRUE(pulseUntil([this] { pulse(); },
                           [this] { return countLines("[VelmoraQuillmark][Normal] Log state: Disable") >= 1; }));
    // A request while logging is off leaves no line of the service (the
    // adapter it loads keeps a log switch of its own).
    const size_t before = countLines(serviceLine);
    ASSERT_TRUE(echo());
    EXPECT_EQ(countLines(serviceLine), before);

    ASSERT_TRUE(pulseUntil([this] { pulse(); },
                           [this] { return countLines("[VelmoraQuillmark][Normal] Log state: Enable") >= 2; }));
    EXPECT_EQ(countLines("[VelmoraQuillmark][Normal] Log state: Disable"), 1u);
    ASSERT_TRUE(echo());
    EXPECT_EQ(countLines("[VelmoraQuillmark][Normal] Session id: "), 1u);

    ipcSenderName = QM_SENDER_MONITOR;
    ASSERT_TRUE(sendIPCMsg(QM_CHANNEL_SERVICE, QM_INSTRUCTION_STOP));
    EXPECT_EQ(waitForExit(), 0);
    EXPECT_TRUE(log.contains("VelmoraQuillmark terminated."));
}
}  // namespace
