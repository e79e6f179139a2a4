// The real VelmoraQuillmarkMonitor.exe, run beside this test with the service
// stand-in as VelmoraQuillmark.exe, the upgrader stand-in, and the Wickfield
// stand-in in the data folder; driven the way the other programs and the
// shell reach it (WM_COPYDATA, WM_COMMAND, the tray's messages, real key
// input) and checked by the processes it starts and ends, the files they
// record, its log and its exit code. Runs in a prefix of its own.
#include "QuillmarkMonitor/commandIds.h"
#include "QuillmarkMonitor/tests/desktopScreenshots.h"
#include "QuillmarkMonitor/tests/keeperHarness.h"
#include "QuillmarkMonitor/tests/pngCheck.h"
#include "QuillmarkMonitor/tests/standInRecords.h"
#include "QuillmarkMonitor/processHelpers.h"
#include "QuillmarkUtil/core/wideText.h"
#include "QuillmarkUtil/ipc/ipcNames.h"
#include "QuillmarkUtil/ipc/tests/ipcPeerSupport.h"
#include "testsupport/logFixture.h"
#include "testsupport/processRunner.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>
#include <wtsapi32.h>

#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {
const wchar_t monitorProgram[] = L"VelmoraQuillmarkMonitor.exe";
const wchar_t monitorClass[] = L"VelmoraQuillmarkMonitor.exe";

std::wstring folderOf(int inputCsidl) {
    wchar_t path[MAX_PATH] = {};
    SHGetFolderPathW(nullptr, inputCsidl, nullptr, SHGFP_TYPE_CURRENT, path);
    return path;
}
std::wstring dataFolder() { return folderOf(CSIDL_COMMON_APPDATA) + L"\\VelmoraQuillmark"; }
std::wstring besideTest(const wchar_t* inputName) { return testProgramFolder() + L"\\" + inputName; }
std::wstring debugSettingsFile() {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    return std::wstring(temp) + L"VelmoraQuillmark.ini";
}

bool exists(const std::wstring& inputPath) { return GetFileAttributesW(inputPath.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::vector<std::string> linesOfFile(const std::wstring& inputPath) {
    std::vector<std::string> lines;
    std::string text = readWholeFile(inputPath);
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

bool processAlive(unsigned long inputProcessId) {
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, inputProcessId);
    if (!process) return false;
    const bool alive = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
    CloseHandle(process);
    return alive;
}

bool processEnds(unsigned long inputProcessId, DWORD inputTimeoutMs) {
    return waitUntil([&] { return !processAlive(inputProcessId); }, inputTimeoutMs);
}

class MonitorProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetStandIn("hold");
        DeleteFileW(besideTest(L"upgraderCalls.txt").c_str());
        DeleteFileW(debugSettingsFile().c_str());
        CreateDirectoryW(dataFolder().c_str(), nullptr);
        DeleteFileW((dataFolder() + L"\\CurrentLanguage.txt").c_str());
        CreateDirectoryW(wickfieldFolder().c_str(), nullptr);
        CopyFileW(besideTest(L"Wickfield.exe").c_str(), (wickfieldFolder() + L"\\Wickfield.exe").c_str(), FALSE);
        DeleteFileW((wickfieldFolder() + L"\\wickfieldCalls.txt").c_str());
        removeScreenshots();
    }

    void TearDown() override {
        if (monitor && monitor->wait(0) == -1) {
            if (HWND window = FindWindowW(monitorClass, nullptr)) PostMessageW(window, WM_CLOSE, 0, 0);
            if (monitor->wait(20000) == -1) monitor->kill();
        }
        killProcess();
        DeleteFileW(debugSettingsFile().c_str());
    }

    static std::wstring wickfieldFolder() { return dataFolder() + L"\\Wickfield"; }

    // Starts the monitor and waits for its window and the service's first start.
    void startMonitor() {
        monitor.emplace(startHelper(monitorProgram, L""));
        ASSERT_NE(monitor->process, nullptr);
        ASSERT_TRUE(waitUntil([] { return FindWindowW(monitorClass, nullptr) != nullptr; }, 20000));
        window = FindWindowW(monitorClass, nullptr);
        ASSERT_TRUE(waitForStarts(1, 15000));
    }

    StandInStart lastStart() const {
        const std::vector<StandInStart> starts = standInStarts();
        return starts.empty() ? StandInStart{} : starts.back();
    }

    bool sendCommand(unsigned inputCommand) {
        DWORD_PTR result = 0;
        return SendMessageTimeoutW(window, WM_COMMAND, inputCommand, 0, SMTO_NORMAL, 20000, &result) != 0;
    }

    size_t monitorLines(const std::string& inputText) const {
        return monitor ? linesOf(log, monitor->id, inputText).size() : 0;
    }

    LogFixture log;
    std::optional<ChildProcess> monitor;
    HWND window = nullptr;
};

// What an action must do to the service the monitor keeps.
enum class ServiceEffect {
    unchanged,    // the same instance runs on, nothing new starts
    stopped,      // the running instance ends and none follows
    startedAnew,  // an instance starts with "0" (a running one ended first)
};

void expectEffect(ServiceEffect inputEffect, size_t inputStartsBefore, const StandInStart& inputBefore,
                  bool inputWasRunning) {
    switch (inputEffect) {
    case ServiceEffect::unchanged:
        Sleep(1500);
        EXPECT_EQ(standInStarts().size(), inputStartsBefore);
        if (inputWasRunning) {
            EXPECT_TRUE(processAlive(inputBefore.processId));
        }
        break;
    case ServiceEffect::stopped:
        EXPECT_TRUE(processEnds(inputBefore.processId, 15000));
        Sleep(2000);
        EXPECT_EQ(standInStarts().size(), inputStartsBefore);
        break;
    case ServiceEffect::startedAnew: {
        ASSERT_TRUE(waitForStarts(inputStartsBefore + 1, 15000));
        const std::vector<StandInStart> starts = standInStarts();
        EXPECT_EQ(starts.back().argument, "0");
        if (inputWasRunning) {
            EXPECT_FALSE(processAlive(inputBefore.processId));
        }
        EXPECT_TRUE(processAlive(starts.back().processId));
        break;
    }
    }
}

TEST_F(MonitorProgramTest, StartsTheServiceAndTheUpgraderAndRefusesASecondMonitor) {
    const ULONGLONG started = GetTickCount64();
    ASSERT_NO_FATAL_FAILURE(startMonitor());
    EXPECT_EQ(startArguments(), std::vector<std::string>{"0"});

    ASSERT_TRUE(waitUntil([] { return !linesOfFile(besideTest(L"upgraderCalls.txt")).empty(); }, 15000));
    const ULONGLONG upgraderSeen = GetTickCount64() - started;
    EXPECT_GE(upgraderSeen, 1900u);
    EXPECT_LE(upgraderSeen, 8000u);
    EXPECT_EQ(linesOfFile(besideTest(L"upgraderCalls.txt")), std::vector<std::string>{"-checkupdate_noalert"});

    ChildProcess second = startHelper(monitorProgram, L"");
    ASSERT_NE(second.process, nullptr);
    EXPECT_EQ(second.wait(15000), 0);
    EXPECT_EQ(linesOf(log, second.id, "Lock VelmoraQuillmarkMonitor.exe failed").size(), 1u);

    // The first monitor, its window and its service are untouched.
    EXPECT_EQ(monitor->wait(0), -1);
    EXPECT_EQ(FindWindowW(monitorClass, nullptr), window);
    EXPECT_EQ(standInStarts().size(), 1u);
    EXPECT_TRUE(processAlive(lastStart().processId));
    Sleep(2500);
    EXPECT_EQ(linesOfFile(besideTest(L"upgraderCalls.txt")).size(), 1u);
}

enum class Tamper { none, digest, stale };

struct InstructionStep {
    const char* instruction;
    Tamper tamper;
    ServiceEffect effect;
    const char* logText;  // a line the monitor writes for it
};

TEST_F(MonitorProgramTest, InstructionsByWindowMessageReachTheirActions) {
    const InstructionStep steps[] = {
        {QM_INSTRUCTION_STOP, Tamper::digest, ServiceEffect::unchanged, "Verify QuillmarkMessage fail"},
        {QM_INSTRUCTION_STOP, Tamper::stale, ServiceEffect::unchanged, "Verify QuillmarkMessage fail"},
        {"QuillmarkInstruction_StopNow", Tamper::none, ServiceEffect::unchanged,
         "Receive unknow instruction: QuillmarkInstruction_StopNow"},
        {"QuillmarkInstruction_ShowCertUpdatedMsg", Tamper::none, ServiceEffect::unchanged,
         "Receive COPYDATA message: QuillmarkInstruction_ShowCertUpdatedMsg"},
        {"QuillmarkInstruction_ShowCertNewestMsg", Tamper::none, ServiceEffect::unchanged,
         "Receive COPYDATA message: QuillmarkInstruction_ShowCertNewestMsg"},
        {QM_INSTRUCTION_STOP, Tamper::none, ServiceEffect::stopped, "Receive COPYDATA message: QuillmarkInstruction_Stop"},
        {QM_INSTRUCTION_START, Tamper::none, ServiceEffect::startedAnew, "Receive COPYDATA message: QuillmarkInstruction_Start"},
        {QM_INSTRUCTION_RESTART, Tamper::none, ServiceEffect::startedAnew, "Receive COPYDATA message: QuillmarkInstruction_Restart"},
        {QM_INSTRUCTION_STOP, Tamper::none, ServiceEffect::stopped, "Receive COPYDATA message: QuillmarkInstruction_Stop"},
        {QM_INSTRUCTION_MONITOR_START, Tamper::none, ServiceEffect::startedAnew,
         "Receive COPYDATA message: QuillmarkInstruction_MonitorStart"},
    };
    ASSERT_NO_FATAL_FAILURE(startMonitor());
    for (const InstructionStep& step : steps) {
        SCOPED_TRACE(testing::Message() << step.instruction << " tamper " << static_cast<int>(step.tamper));
        const size_t linesBefore = monitorLines(step.logText);
        const size_t startsBefore = standInStarts().size();
        const StandInStart before = lastStart();
        const bool wasRunning = processAlive(before.processId);

        std::string json = signedMessageJson("VelmoraQuillmarkMonitor.exe", step.instruction,
                                             step.tamper == Tamper::stale ? -10 : 0);
        if (step.tamper == Tamper::digest) {
            const size_t at = json.find("\"HashValue\":\"") + 13;
            json[at] = json[at] == 'A' ? 'B' : 'A';
        }
        ASSERT_TRUE(sendRawCopyData("VelmoraQuillmarkMonitor.exe", json));
        expectEffect(step.effect, startsBefore, before, wasRunning);
        EXPECT_EQ(monitorLines(step.logText), linesBefore + 1);
        if (step.tamper == Tamper::none) {
            EXPECT_EQ(monitorLines("Verify QuillmarkMessage fail"), 2u);
        }
    }
}

TEST_F(MonitorProgramTest, ServiceCommandsReachTheKeeper) {
    struct Step {
        unsigned command;
        ServiceEffect effect;
        const char* logText;
    };
    const Step steps[] = {
        {commandStop, ServiceEffect::stopped, "Click Quillmark Stop"},
        {commandStart, ServiceEffect::startedAnew, "Click Quillmark Start"},
        {commandRestart, ServiceEffect::startedAnew, "Click Quillmark Restart"},
        {commandStart, ServiceEffect::unchanged, "Click Quillmark Start"},
        {commandStop, ServiceEffect::stopped, "Click Quillmark Stop"},
        // Stop while stopped: nothing is sent, nothing ends.
        {commandStop, ServiceEffect::unchanged, "Click Quillmark Stop"},
        {commandStart, ServiceEffect::startedAnew, "Click Quillmark Start"},
    };
    ASSERT_NO_FATAL_FAILURE(startMonitor());
    for (const Step& step : steps) {
        SCOPED_TRACE(step.command);
        const size_t linesBefore = monitorLines(step.logText);
        const size_t startsBefore = standInStarts().size();
        const StandInStart before = lastStart();
        const bool wasRunning = processAlive(before.processId);
        ASSERT_TRUE(sendCommand(step.command));
        expectEffect(step.effect, startsBefore, before, wasRunning);
        EXPECT_EQ(monitorLines(step.logText), linesBefore + 1);
    }
}

TEST_F(MonitorProgramTest, OtherCommandsReachTheirActions) {
    ASSERT_NO_FATAL_FAILURE(startMonitor());
    ASSERT_TRUE(waitUntil([] { return exists(besideTest(L"upgraderCalls.txt")); }, 15000));

    struct LanguageStep {
        unsigned command;
        const char* fileText;
    };
    const LanguageStep languages[] = {
        {commandEnglish, "English\r\n"},
        {commandJapanese, "Japanese\r\n"},
        {commandSimpChinese, "Simplified Chinese\r\n"},
        {commandTradChinese, "Traditional Chinese\r\n"},
    };
    for (const LanguageStep& step : languages) {
        SCOPED_TRACE(step.command);
        ASSERT_TRUE(sendCommand(step.command));
        EXPECT_EQ(readWholeFile(dataFolder() + L"\\CurrentLanguage.txt"), step.fileText);
    }

    ASSERT_TRUE(sendCommand(commandManualUpdate));
    EXPECT_TRUE(waitUntil([] { return linesOfFile(besideTest(L"upgraderCalls.txt")).size() == 2; }, 10000));
    EXPECT_EQ(linesOfFile(besideTest(L"upgraderCalls.txt")),
              (std::vector<std::string>{"-checkupdate_noalert", "-checkupdate"}));
    EXPECT_EQ(monitorLines("Check Quillmark: " + wideToUtf8(besideTest(L"VelmoraQuillmarkUpgrader.exe").c_str())), 1u);

    ASSERT_TRUE(sendCommand(commandWickfield));
    const std::wstring wickfieldCalls = wickfieldFolder() + L"\\wickfieldCalls.txt";
    ASSERT_TRUE(waitUntil([&] { return !linesOfFile(wickfieldCalls).empty(); }, 10000));
    EXPECT_EQ(linesOfFile(wickfieldCalls),
              std::vector<std::string>{wideToUtf8((wickfieldFolder() + L"\\Wickfield.exe").c_str())});

    ASSERT_TRUE(sendCommand(commandScreenshots));
    EXPECT_EQ(monitorLines("Click ScreenCutter"), 1u);

    // The About box opens on its command and on the tray's double-click.
    for (UINT message : {static_cast<UINT>(WM_COMMAND), static_cast<UINT>(0x401)}) {
        SCOPED_TRACE(message);
        if (message == WM_COMMAND) {
            PostMessageW(window, WM_COMMAND, commandAbout, 0);
        } else {
            PostMessageW(window, 0x401, 0, TRAY_LEFT_DOUBLE_CLICK);
        }
        HWND about = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (about = FindWindowW(L"#32770", L"VelmoraQuillmark Monitor")) != nullptr; }, 10000));
        PostMessageW(about, WM_CLOSE, 0, 0);
        EXPECT_TRUE(waitUntil([] { return FindWindowW(L"#32770", L"VelmoraQuillmark Monitor") == nullptr; }, 10000));
    }

    // A right click on the icon shows the popup menu (read in the menu's own
    // test: another process's menu cannot be read here); Escape closes it.
    PostMessageW(window, 0x401, 0, TRAY_RIGHT_BUTTON_DOWN);
    HWND popup = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (popup = FindWindowW(L"#32768", nullptr)) != nullptr && IsWindowVisible(popup); }, 10000));
    PostMessageW(popup, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_TRUE(waitUntil([&] { return !IsWindowVisible(popup); }, 10000));

    // Debug mode on and off by both ids of each.
    for (unsigned on : {commandDebugOn, commandDebugOnOther}) {
        for (unsigned off : {commandDebugOff, commandDebugOffMenu}) {
            SCOPED_TRACE(testing::Message() << on << "/" << off);
            ASSERT_TRUE(sendCommand(on));
            EXPECT_TRUE(exists(debugSettingsFile()));
            ASSERT_TRUE(sendCommand(off));
            EXPECT_FALSE(exists(debugSettingsFile()));
        }
    }
}

TEST_F(MonitorProgramTest, EveryQuitRoadStopsTheServiceAndEndsTheMonitor) {
    struct Road {
        const char* name;
        std::function<void(HWND)> quit;
    };
    const Road roads[] = {
        {"menu Quit", [](HWND inputWindow) { PostMessageW(inputWindow, WM_COMMAND, commandQuit, 0); }},
        {"command 40002", [](HWND inputWindow) { PostMessageW(inputWindow, WM_COMMAND, commandQuitOther, 0); }},
        {"WM_CLOSE", [](HWND inputWindow) { PostMessageW(inputWindow, WM_CLOSE, 0, 0); }},
        {"Suicide", [](HWND) {
             sendRawCopyData("VelmoraQuillmarkMonitor.exe",
                             signedMessageJson("VelmoraQuillmarkMonitor.exe", QM_INSTRUCTION_SUICIDE));
         }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        resetStandIn("hold");
        ASSERT_NO_FATAL_FAILURE(startMonitor());
        const StandInStart service = lastStart();
        road.quit(window);
        EXPECT_EQ(monitor->wait(20000), 0);
        EXPECT_EQ(monitorLines("VelmoraQuillmarkMonitor.exe terminated."), 1u);
        EXPECT_FALSE(processAlive(service.processId));
        EXPECT_EQ(FindWindowW(monitorClass, nullptr), nullptr);
        EXPECT_EQ(standInStarts().size(), 1u);
    }
}

// A locked session: the service ends itself (code 0, as the real one does on
// the lock) and the monitor starts nothing until the unlock, then one with "0".
TEST_F(MonitorProgramTest, NoServiceStartWhileTheSessionIsLocked) {
    ASSERT_NO_FATAL_FAILURE(startMonitor());
    HWND channel = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (channel = FindWindowW(L"VelmoraMonitor", nullptr)) != nullptr; }, 15000));
    ASSERT_TRUE(sendSessionChange(channel, WTS_SESSION_LOCK));
    ASSERT_TRUE(endStandIn(lastStart(), 0));
    Sleep(4000);
    EXPECT_EQ(standInStarts().size(), 1u);
    EXPECT_EQ(monitorLines("[Keeper] Detect user switch out event, into sleep mode"), 1u);

    ASSERT_TRUE(sendSessionChange(channel, WTS_SESSION_UNLOCK));
    ASSERT_TRUE(waitForStarts(2, 15000));
    EXPECT_EQ(startArguments(), (std::vector<std::string>{"0", "0"}));
}

std::vector<LPARAM> trayMessages;

LRESULT CALLBACK firstMonitorProc(HWND inputWindow, UINT inputMessage, WPARAM inputWParam, LPARAM inputLParam) {
    if (inputMessage == 0x401) trayMessages.push_back(inputLParam);
    return DefWindowProcW(inputWindow, inputMessage, inputWParam, inputLParam);
}

// A window of the monitor's class already exists (here this test's own): the
// new monitor asks it for its About box and ends, stopping the service it
// had started, instead of making a second window.
TEST_F(MonitorProgramTest, ExistingMonitorWindowGetsTheAboutRequest) {
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = firstMonitorProc;
    windowClass.lpszClassName = monitorClass;
    ASSERT_NE(RegisterClassW(&windowClass), 0);
    HWND first = CreateWindowExW(0, monitorClass, L"", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(first, nullptr);
    trayMessages.clear();

    monitor.emplace(startHelper(monitorProgram, L""));
    long exitCode = -1;
    waitUntil([&] {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
        return (exitCode = monitor->wait(0)) != -1;
    }, 30000);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);

    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(trayMessages, std::vector<LPARAM>{TRAY_LEFT_DOUBLE_CLICK});
    EXPECT_EQ(monitorLines("VelmoraQuillmarkMonitor.exe terminated."), 1u);
    const std::vector<StandInStart> starts = standInStarts();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_FALSE(processAlive(starts[0].processId));
    DestroyWindow(first);
    UnregisterClassW(monitorClass, nullptr);
}

// The main window and the channel window receive on two threads of the
// monitor; messages arriving on both at once are each read whole.
TEST_F(MonitorProgramTest, MessagesOnBothWindowsAtOnceAreAllRead) {
    ASSERT_NO_FATAL_FAILURE(startMonitor());
    ASSERT_TRUE(waitUntil([] { return FindWindowW(L"VelmoraMonitor", nullptr) != nullptr; }, 15000));
    const int perWindow = 150;
    auto sendMany = [&](const char* inputChannel) {
        for (int i = 0; i < perWindow; i++)
            sendRawCopyData(inputChannel, signedMessageJson(inputChannel, "QuillmarkInstruction_ShowCertNewestMsg"));
    };
    std::thread channel(sendMany, QM_CHANNEL_MONITOR);
    sendMany("VelmoraQuillmarkMonitor.exe");
    channel.join();
    EXPECT_EQ(monitorLines("Verify QuillmarkMessage fail"), 0u);
    EXPECT_EQ(monitorLines("Receive COPYDATA message: QuillmarkInstruction_ShowCertNewestMsg"),
              static_cast<size_t>(2 * perWindow));
    EXPECT_TRUE(processAlive(lastStart().processId));
}

// The shell lost the icon (as when Explorer restarts): "TaskbarCreated" adds it again.
TEST_F(MonitorProgramTest, TrayIconIsAddedAndAddedAgainOnTaskbarCreated) {
    ASSERT_NO_FATAL_FAILURE(startMonitor());
    NOTIFYICONDATAW probe = {};
    probe.cbSize = sizeof probe;
    probe.hWnd = window;
    probe.uID = 0;
    probe.uFlags = 0;
    // The window is found while its creation is still adding the icon.
    EXPECT_TRUE(waitUntil([&] { return Shell_NotifyIconW(NIM_MODIFY, &probe) != FALSE; }, 10000));
    ASSERT_TRUE(Shell_NotifyIconW(NIM_DELETE, &probe));
    EXPECT_FALSE(Shell_NotifyIconW(NIM_MODIFY, &probe));

    DWORD_PTR result = 0;
    SendMessageTimeoutW(window, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0, SMTO_NORMAL, 10000, &result);
    EXPECT_TRUE(Shell_NotifyIconW(NIM_MODIFY, &probe));
    EXPECT_EQ(monitorLines("Add icon: fail"), 0u);
}

TEST_F(MonitorProgramTest, PrintScreenSavesAPngOnlyWithScreenshotsOn) {
    ASSERT_NO_FATAL_FAILURE(startMonitor());
    pressPrintScreen(300);
    Sleep(1500);
    EXPECT_TRUE(screenshotFiles().empty());

    ASSERT_TRUE(sendCommand(commandEnglish));
    ASSERT_TRUE(sendCommand(commandDebugOn));
    ASSERT_TRUE(sendCommand(commandScreenshots));
    pressPrintScreen(300);
    ASSERT_TRUE(waitUntil([] { return !screenshotFiles().empty(); }, 10000));
    Sleep(2000);
    const std::vector<std::wstring> files = screenshotFiles();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].rfind(L"VelmoraQuillmark Screenshots ", 0), 0u);
    const PngHeader header = readPngHeader(readWholeFile(desktopFolder() + L"\\" + files[0]));
    EXPECT_TRUE(header.valid);
    EXPECT_EQ(header.width, static_cast<uint32_t>(GetSystemMetrics(SM_CXSCREEN)));

    ASSERT_TRUE(sendCommand(commandScreenshots));
    pressPrintScreen(300);
    Sleep(2000);
    EXPECT_EQ(screenshotFiles().size(), 1u);
    ASSERT_TRUE(sendCommand(commandDebugOff));
}
}  // namespace
