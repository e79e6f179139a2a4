// How the running service ends: every way the monitor or Windows can stop it
// ends it with exit code 0 after its sessions' adapters are released, and
// only a lock-mode Suicide skips the shutdown steps.
#include "Quillmark/tests/serviceClient.h"
#include "Quillmark/tests/serviceFixture.h"
#include "QuillmarkUtil/ipc/ipcNames.h"
#include "QuillmarkUtil/ipc/ipcSend.h"

#include <windows.h>
#include <wtsapi32.h>

#include <filesystem>
#include <functional>

namespace {
struct StopCase {
    const char* name;
    std::function<bool()> stop;
    bool shutdownSteps;  // joins, port release and "terminated." follow the stop routine
};

const StopCase stopCases[] = {
    {"StopByWindowMessage", [] { return sendByWindowMessage(QM_INSTRUCTION_STOP); }, true},
    {"StopByLockMode", [] { return sendByLockMode(QM_INSTRUCTION_STOP); }, true},
    {"StopByBothPaths", [] { return sendIPCMsg(QM_CHANNEL_SERVICE, QM_INSTRUCTION_STOP); }, true},
    {"RestartByWindowMessage", [] { return sendByWindowMessage(QM_INSTRUCTION_RESTART); }, true},
    {"SessionLock", [] { return sendSessionChange(WTS_SESSION_LOCK); }, true},
    {"SessionDisconnect", [] { return sendSessionChange(WTS_CONSOLE_DISCONNECT); }, true},
    {"SuicideByWindowMessage", [] { return sendByWindowMessage(QM_INSTRUCTION_SUICIDE); }, true},
    {"SuicideByLockMode", [] { return sendByLockMode(QM_INSTRUCTION_SUICIDE); }, false},
};

class ServiceStopTest : public ServiceFixture, public ::testing::WithParamInterface<StopCase> {
protected:
    static void SetUpTestSuite() { ipcSenderName = QM_SENDER_MONITOR; }
};

TEST_P(ServiceStopTest, EndsWithZeroAfterReleasingTheAdapters) {
    const StopCase& stopCase = GetParam();
    installDataFolder();
    startService();
    ASSERT_TRUE(waitUntilServing());
    const std::string sessionId = openSession();
    ASSERT_FALSE(sessionId.empty());
    const std::wstring sessionCopy = dataFolder() + L"\\Tempfile\\Session_0\\VelOrvTokenSignAdapter.dll";
    ASSERT_TRUE(std::filesystem::exists(sessionCopy));

    ASSERT_TRUE(stopCase.stop());
    EXPECT_EQ(waitForExit(), 0);

    // The session was released by the stop routine, and its copy is gone.
    const long released = lineIndex("Release Session id: " + sessionId);
    const long final = lineIndex("[QuillmarkFinal] Ready to suicide");
    ASSERT_NE(released, -1);
    ASSERT_NE(final, -1);
    EXPECT_LT(released, lineIndex("[QuillmarkFinal] Release adapters success"));
    EXPECT_FALSE(std::filesystem::exists(sessionCopy));

    if (stopCase.shutdownSteps) {
        // Shutdown order: receivers joined, then the ports, then the last line.
        const long port = lineIndex("Releasing port: 56446");
        const long terminated = lineIndex("VelmoraQuillmark terminated.");
        EXPECT_LT(final, port);
        EXPECT_LT(port, lineIndex("Releasing port: 56646"));
        EXPECT_LT(lineIndex("Releasing port: 56646"), terminated);
    } else {
        EXPECT_EQ(countLines("VelmoraQuillmark terminated."), 0u);
    }
    // The service no longer answers.
    EXPECT_EQ(postToService("{\"FunctionName\":\"QuillmarkEcho\",\"SessionId\":\"\"}", TEST_ALLOWED_ORIGIN).status,
              0);
}

INSTANTIATE_TEST_SUITE_P(Service, ServiceStopTest, ::testing::ValuesIn(stopCases),
                         [](const ::testing::TestParamInfo<StopCase>& info) { return info.param.name; });
}  // namespace
