// A data folder whose path holds characters outside ASCII: the service finds
// its certificate there and serves. Such a folder arises where the common
// application-data folder itself has such a name; the test moves the prefix's
// folder by its registry value for the time of the test.
#include "Quillmark/tests/serviceFixture.h"
#include "QuillmarkUtil/core/wideText.h"
#include "QuillmarkUtil/ipc/ipcNames.h"
#include "QuillmarkUtil/ipc/ipcSend.h"
#include "testsupport/commonAppData.h"

#include <windows.h>

#include <filesystem>
#include <memory>

namespace {
class DataFolderTest : public ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        // Narrowed unit by unit (low bytes kept), this path names another folder.
        moved = std::make_unique<CommonAppDataOverride>(commonFolder);
        ASSERT_TRUE(moved->active());
    }
    void TearDown() override {
        ServiceFixture::TearDown();
        moved.reset();
        std::error_code ignored;
        std::filesystem::remove_all(commonFolder, ignored);
    }
    const std::wstring commonFolder = L"C:\\ProgramData\\\u0141\u00f3d\u017a-D\u00e0t\u00e0";
    std::unique_ptr<CommonAppDataOverride> moved;
};

TEST_F(DataFolderTest, CertificateIsReadFromAFolderOutsideAscii) {
    ASSERT_EQ(dataFolder(), commonFolder + L"\\VelmoraQuillmark");
    installDataFolder();
    startService();
    ASSERT_TRUE(waitUntilServing());
    EXPECT_TRUE(log.contains("Cert filepath: " + wideToUtf8((dataFolder() + L"\\data.dat").c_str())));

    // Sessions live under the same folder.
    const std::string sessionId = openSession();
    ASSERT_FALSE(sessionId.empty());
    EXPECT_TRUE(std::filesystem::exists(dataFolder() + L"\\Tempfile\\Session_0\\VelOrvTokenSignAdapter.dll"));

    ipcSenderName = QM_SENDER_MONITOR;
    ASSERT_TRUE(sendIPCMsg(QM_CHANNEL_SERVICE, QM_INSTRUCTION_STOP));
    EXPECT_EQ(waitForExit(), 0);
}
}  // namespace
