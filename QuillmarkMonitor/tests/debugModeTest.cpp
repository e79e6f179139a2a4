// Debug mode: the settings file in the user's temporary folder, the log
// folder on the desktop, the monitor's own logging, and the real signing
// service switching its logging on and off on each pulse of the event.
// Runs in a Wine prefix of its own whose Desktop is a real folder
// (desktopPrefix.sh), with the service in "svc" beside the test program.
#include "QuillmarkMonitor/tests/monitorTestSupport.h"
#include "Quillmark/tests/serviceFixture.h"
#include "QuillmarkMonitor/debugEvent.h"
#include "QuillmarkMonitor/debugMode.h"
#include "QuillmarkMonitor/monitorValues.h"
#include "QuillmarkUtil/core/files.h"
#include "QuillmarkUtil/core/folders.h"
#include "QuillmarkUtil/core/log.h"
#include "QuillmarkUtil/core/textTools.h"
#include "QuillmarkUtil/core/wideText.h"
#include "QuillmarkUtil/ipc/ipcNames.h"
#include "QuillmarkUtil/ipc/ipcSend.h"
#include "testsupport/logFixture.h"
#include "testsupport/portsFree.h"
#include "testsupport/processRunner.h"
#include "testsupport/pulseUntil.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

namespace {
const char monitorPrefix[] = "QuillmarkMonitor-DEBUGTEST_SID";

std::wstring environment(const wchar_t* inputName) {
    wchar_t value[MAX_PATH] = L"";
    const DWORD length = GetEnvironmentVariableW(inputName, value, MAX_PATH);
    return length > 0 && length < MAX_PATH ? std::wstring(value) : std::wstring();
}

std::wstring withoutTrailingSeparator(std::wstring inputPath) {
    while (!inputPath.empty() && inputPath.back() == L'\\') inputPath.pop_back();
    return inputPath;
}

std::wstring desktopFolder() { return environment(L"USERPROFILE") + L"\\Desktop"; }
std::wstring desktopLogFolder() { return desktopFolder() + L"\\QuillmarkLog"; }

// Every line of the log files in the desktop log folder.
std::vector<std::string> desktopLogLines() {
    std::vector<std::string> lines;
    for (const std::wstring& name : fileNamesIn(desktopLogFolder())) {
        std::istringstream text(readWholeFile(desktopLogFolder() + L"\\" + name));
        std::string line;
        while (std::getline(text, line)) lines.push_back(line);
    }
    return lines;
}

size_t desktopLinesWith(const std::string& inputText) {
    size_t count = 0;
    for (const std::string& line : desktopLogLines()) count += line.find(inputText) != std::string::npos;
    return count;
}

// A thread that waits on its own handle of the event: whether a pulse reached it.
class EventWaiter {
public:
    EventWaiter() {
        handle_ = OpenEventW(SYNCHRONIZE, FALSE, L"VelmoraQuillmark_DEBUG_MODE");
        if (handle_) thread_ = std::thread([this] { released_ = WaitForSingleObject(handle_, 5000) == WAIT_OBJECT_0; });
        // Nothing shows that a thread has begun to wait: a generous time for it.
        Sleep(1000);
    }
    ~EventWaiter() {
        if (thread_.joinable()) thread_.join();
        if (handle_) CloseHandle(handle_);
    }
    bool opened() const { return handle_ != nullptr; }
    bool released() {
        if (thread_.joinable()) thread_.join();
        return released_;
    }

private:
    HANDLE handle_ = nullptr;
    std::thread thread_;
    bool released_ = false;
};

class DebugModeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        copyString(monitorLogPrefix, monitorTextRoom, monitorPrefix);
        makeLogSettingsPath();
        makeDebugSettingsText();
    }
    void SetUp() override {
        ASSERT_TRUE(openOrCreateDebugStatusUpdateEvent());
        std::error_code ignored;
        std::filesystem::remove_all(desktopLogFolder(), ignored);
    }
    // The service from "svc", with this build's certificate in the prefix's
    // data folder. A settings file beside it lets the test see it come up; it
    // is removed then, so the service finds only the temporary folder's
    // settings file from now on. True once its debug-mode watcher runs.
    bool startService() {
        const ::testing::AssertionResult portsFree = servicePortsFree();
        EXPECT_TRUE(portsFree);
        if (!portsFree) return false;
        wchar_t* data = getCopyPath("VelmoraQuillmark");
        const std::wstring dataFolder = data ? data : L"";
        free(data);
        std::error_code ignored;
        std::filesystem::create_directories(dataFolder, ignored);
        if (!CopyFileW((testProgramFolder() + L"\\data.dat").c_str(), (dataFolder + L"\\data.dat").c_str(), FALSE))
            return false;
        const std::wstring serviceFolder = testProgramFolder() + L"\\svc";
        const std::wstring serviceSettings = serviceFolder + L"\\VelmoraQuillmark.ini";
        std::filesystem::remove_all(serviceLogFolder(), ignored);
        std::filesystem::create_directories(serviceLogFolder(), ignored);
        writeTextFile(serviceSettings, "[VelmoraQuillmark]\r\nLog File=" + wideToUtf8(serviceLogFolder().c_str()) +
                                           "\\service.log\r\nLog Level=5\r\n");
        service.emplace(startHelper(L"svc\\VelmoraQuillmark.exe", L"0"));
        const bool started = service->process && waitForServiceLine("VelmoraQuillmark initialization: Success", 1);
        DeleteFileW(serviceSettings.c_str());
        return started;
    }
    void TearDown() override {
        if (debugModeOn.load()) stopDebugMode();
        closeDebugStatusUpdateEvent();
        if (service && service->wait(0) == -1) stopServiceProcess(service->process);
    }
    static std::wstring serviceLogFolder() { return testProgramFolder() + L"\\svclogs"; }
    // Waits for lines of the service's own log (from the settings file beside it).
    bool waitForServiceLine(const std::string& inputText, size_t inputCount, DWORD inputTimeoutMs = 60000) {
        for (DWORD waited = 0; waited <= inputTimeoutMs; waited += 100) {
            size_t count = 0;
            for (const std::wstring& name : fileNamesIn(serviceLogFolder())) {
                std::istringstream text(readWholeFile(serviceLogFolder() + L"\\" + name));
                std::string line;
                while (std::getline(text, line)) count += line.find(inputText) != std::string::npos;
            }
            if (count >= inputCount) return true;
            if (WaitForSingleObject(service->process, 0) == WAIT_OBJECT_0) return false;
            Sleep(100);
        }
        return false;
    }

    std::optional<ChildProcess> service;
};

TEST_F(DebugModeTest, TheSettingsTextNamesTheDesktopLogFolder) {
    EXPECT_EQ(wideToUtf8(logSettingsPath),
              wideToUtf8((withoutTrailingSeparator(environment(L"TEMP")) + L"\\VelmoraQuillmark.ini").c_str()));
    const std::string expected = "[VelmoraQuillmark]\nLog File=" + wideToUtf8(desktopFolder().c_str()) +
                                 "\\QuillmarkLog\\VelmoraQuillmark.txt\nLog Level=5";
    EXPECT_EQ(std::string(debugSettingsText), expected);
    wchar_t* desktop = getDesktopPath();
    ASSERT_NE(desktop, nullptr);
    EXPECT_EQ(std::wstring(desktop), desktopFolder());
    free(desktop);
}

TEST_F(DebugModeTest, TheServiceFollowsEverySwitch) {
    ASSERT_FALSE(fileExists(logSettingsPath)) << "left over from an earlier run";
    ASSERT_TRUE(startService()) << "the service did not come up";
    // It logs from its own settings file: a pulse switches that off. A pulse
    // that the watcher missed is given again (pulseUntil.h), as a user switches again.
    ASSERT_TRUE(pulseUntil(pulseDebugStatusUpdateEvent,
                           [this] { return waitForServiceLine("[VelmoraQuillmark][Normal] Log state: Disable", 1, 0); }));

    const std::string serviceOn = "[VelmoraQuillmark][Normal] Log state: Enable";
    const std::string serviceOff = "[VelmoraQuillmark][Normal] Log state: Disable";
    const std::string monitorOn = std::string("[") + monitorPrefix + "][Normal] Log state: Enable";
    for (size_t round = 1; round <= 2; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        startDebugMode();
        EXPECT_TRUE(debugModeOn.load());
        // Three lines, CR LF on disk.
        EXPECT_EQ(readWholeFile(logSettingsPath),
                  "[VelmoraQuillmark]\r\nLog File=" + wideToUtf8(desktopFolder().c_str()) +
                      "\\QuillmarkLog\\VelmoraQuillmark.txt\r\nLog Level=5");
        EXPECT_TRUE(std::filesystem::is_directory(desktopLogFolder()));
        EXPECT_TRUE(isLogEnabled());
        EXPECT_EQ(desktopLinesWith(monitorOn), round);
        EXPECT_TRUE(pulseUntil(pulseDebugStatusUpdateEvent, [&] { return desktopLinesWith(serviceOn) >= round; },
                               5, 10000, false))
            << "the service did not switch its logging on";

        stopDebugMode();
        EXPECT_FALSE(debugModeOn.load());
        EXPECT_FALSE(fileExists(logSettingsPath));
        EXPECT_FALSE(isLogEnabled());
        EXPECT_TRUE(pulseUntil(pulseDebugStatusUpdateEvent, [&] { return desktopLinesWith(serviceOff) >= round; },
                               5, 10000, false))
            << "the service did not switch its logging off";
    }

    // Logging is off again: the service's end leaves no line.
    ipcSenderName = QM_SENDER_MONITOR;
    ASSERT_TRUE(sendIPCMsg(QM_CHANNEL_SERVICE, QM_INSTRUCTION_STOP));
    EXPECT_EQ(service->wait(30000), 0);
    EXPECT_EQ(desktopLinesWith("VelmoraQuillmark terminated."), 0u);
    EXPECT_EQ(desktopLinesWith(serviceOn), 2u);
}

TEST_F(DebugModeTest, TheEventIsOpenedOrCreatedOnceAndPulsed) {
    // Held since SetUp: a second call does nothing.
    HANDLE held = debugStatusUpdateEvent;
    EXPECT_FALSE(openOrCreateDebugStatusUpdateEvent());
    EXPECT_EQ(debugStatusUpdateEvent, held);

    // A pulse releases every waiter of that moment and leaves the event reset.
    {
        EventWaiter first;
        EventWaiter second;
        ASSERT_TRUE(first.opened());
        pulseDebugStatusUpdateEvent();
        EXPECT_TRUE(first.released());
        EXPECT_TRUE(second.released());
        EXPECT_EQ(WaitForSingleObject(debugStatusUpdateEvent, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    }

    // Closed: pulses go nowhere. Another holder keeps the event, and the next
    // call opens that one.
    HANDLE other = OpenEventW(SYNCHRONIZE, FALSE, L"VelmoraQuillmark_DEBUG_MODE");
    ASSERT_NE(other, nullptr);
    closeDebugStatusUpdateEvent();
    EXPECT_EQ(debugStatusUpdateEvent, nullptr);
    pulseDebugStatusUpdateEvent();
    EXPECT_EQ(WaitForSingleObject(other, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    ASSERT_TRUE(openOrCreateDebugStatusUpdateEvent());
    {
        EventWaiter waiter;
        pulseDebugStatusUpdateEvent();
        EXPECT_TRUE(waiter.released());
    }
    CloseHandle(other);
}

TEST_F(DebugModeTest, AnUnwritableSettingsFileStillCreatesTheFolderAndPulses) {
    wchar_t saved[monitorTextRoom];
    copyWideString(saved, monitorTextRoom, logSettingsPath);
    const std::wstring missing = freshFolder(L"unwritable") + L"\\missing\\VelmoraQuillmark.ini";
    copyWideString(logSettingsPath, monitorTextRoom, missing.c_str());
    {
        // Logging from the settings file beside the test program shows the warning.
        LogFixture log;
        ASSERT_TRUE(log.enable(monitorPrefix));
        EventWaiter waiter;
        startDebugMode();
        EXPECT_TRUE(waiter.released());
        EXPECT_TRUE(debugModeOn.load());
        EXPECT_TRUE(std::filesystem::is_directory(desktopLogFolder()));
        EXPECT_TRUE(log.contains("[Warning] [Warning] Write log ini file fail"));
        EXPECT_FALSE(fileExists(missing.c_str()));
        stopDebugMode();
    }
    copyWideString(logSettingsPath, monitorTextRoom, saved);
}

TEST(WriteTextFileTest, TextModeFileOrFalse) {
    const std::wstring folder = freshFolder(L"written");
    const std::wstring path = folder + L"\\out.txt";
    struct Case {
        const wchar_t* path;
        const char* text;
        bool written;
        const char* onDisk;
    };
    const Case cases[] = {
        {path.c_str(), "a\nb\n", true, "a\r\nb\r\n"},
        {path.c_str(), "replaced", true, "replaced"},
        {path.c_str(), "", true, ""},
        {nullptr, "x", false, nullptr},
        {L"", "x", false, nullptr},
        {path.c_str(), nullptr, false, nullptr},
        {L"C:\\no\\such\\folder\\out.txt", "x", false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "NULL");
        EXPECT_EQ(writeTextFile(c.path, c.text), c.written);
        if (c.onDisk) {
            EXPECT_EQ(readWholeFile(path), c.onDisk);
        }
    }
}
}  // namespace
