// A data folder whose path holds characters outside ASCII: the service finds
// its certificate there and serves. Such a folder arises where the common
// application-data folder itself has such a name; the test moves the prefix's
// folder by its registry value for the time of the test.
#include "Quillmark/tests/serviceFixture.h"
#include "QuillmarkUtil/core/wideText.h"
#include "QuillmarkUtil/ipc/ipcNames.h"
#include "QuillmarkUtil/ipc/ipcSend.h"

#include <windows.h>

#include <filesystem>
#include <vector>

namespace {
const wchar_t shellFoldersKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
const wchar_t commonAppDataValue[] = L"Common AppData";

// A registry value kept as it was, to be put back.
struct SavedValue {
    bool present = false;
    DWORD type = 0;
    std::vector<BYTE> data;
};

SavedValue readValue() {
    SavedValue saved;
    HKEY key;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, shellFoldersKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return saved;
    DWORD size = 0;
    if (RegQueryValueExW(key, commonAppDataValue, nullptr, &saved.type, nullptr, &size) == ERROR_SUCCESS) {
        saved.data.resize(size);
        saved.present = RegQueryValueExW(key, commonAppDataValue, nullptr, &saved.type, saved.data.data(), &size) ==
                        ERROR_SUCCESS;
    }
    RegCloseKey(key);
    return saved;
}

bool writeValue(const SavedValue& inputValue) {
    HKEY key;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, shellFoldersKey, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) return false;
    LSTATUS status = inputValue.present ? RegSetValueExW(key, commonAppDataValue, 0, inputValue.type,
                                                         inputValue.data.data(),
                                                         static_cast<DWORD>(inputValue.data.size()))
                                        : RegDeleteValueW(key, commonAppDataValue);
    RegCloseKey(key);
    return status == ERROR_SUCCESS;
}

class DataFolderTest : public ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        saved = readValue();
        ASSERT_TRUE(saved.present);
        // Narrowed unit by unit (low bytes kept), this path names another folder.
        std::filesystem::create_directories(commonFolder);
        SavedValue value;
        value.present = true;
        value.type = REG_SZ;
        const wchar_t* text = commonFolder.c_str();
        value.data.assign(reinterpret_cast<const BYTE*>(text),
                          reinterpret_cast<const BYTE*>(text + commonFolder.size() + 1));
        ASSERT_TRUE(writeValue(value));
        moved = true;
    }
    void TearDown() override {
        ServiceFixture::TearDown();
        if (moved) {
            EXPECT_TRUE(writeValue(saved));
        }
        std::error_code ignored;
        std::filesystem::remove_all(commonFolder, ignored);
    }
    const std::wstring commonFolder = L"C:\\ProgramData\\\u0141\u00f3d\u017a-D\u00e0t\u00e0";
    SavedValue saved;
    bool moved = false;
};

TEST_F(DataFolderTest, CertificateIsReadFromAFolderOutsideAscii) {
    ASSERT_EQ(dataFolder(), commonFolder + L"\\VelmoraQuillmark");
    installDataFolder();
    startService();
    ASSERT_TRUE(waitUntilServing());
    // The line narrows each UTF-16 unit to its low byte; the file was read all the same.
    EXPECT_TRUE(log.contains("Cert filepath: C:\\ProgramData\\A\xf3" "dz-D\xe0t\xe0\\VelmoraQuillmark/data.dat"));

    // Sessions live under the same folder.
    const std::string sessionId = openSession();
    ASSERT_FALSE(sessionId.empty());
    EXPECT_TRUE(std::filesystem::exists(dataFolder() + L"\\Tempfile\\Session_0\\VelOrvTokenSignAdapter.dll"));

    ipcSenderName = QM_SENDER_MONITOR;
    ASSERT_TRUE(sendIPCMsg(QM_CHANNEL_SERVICE, QM_INSTRUCTION_STOP));
    EXPECT_EQ(waitForExit(), 0);
}
}  // namespace
