// The main window's procedure, instructions, commands and quit routine (see
// monitorWindow.h).
#include "QuillmarkMonitor/monitorWindow.h"
#include "QuillmarkMonitor/aboutBox.h"
#include "QuillmarkMonitor/commandIds.h"
#include "QuillmarkMonitor/debugMode.h"
#include "QuillmarkMonitor/keeper.h"
#include "QuillmarkMonitor/keeperState.h"
#include "QuillmarkMonitor/menuSettings.h"
#include "QuillmarkMonitor/outsidePrograms.h"
#include "QuillmarkMonitor/trayArea.h"
#include "QuillmarkMonitor/trayIcon.h"
#include "QuillmarkMonitor/trayMenu.h"
#include "QuillmarkMonitor/uiLanguage.h"
#include "QuillmarkUtil/core/log.h"
#include "QuillmarkUtil/ipc/copyDataMessage.h"
#include "QuillmarkUtil/ipc/ipcNames.h"
#include "QuillmarkUtil/ipc/quillmarkMessage.h"

#include <cstring>

std::atomic<HWND> monitorMainWindow{nullptr};
std::atomic<DWORD> monitorWindowThread{0};
std::atomic<bool> monitorFinalRan{false};
const UINT registerTaskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");

namespace {
void keeperRunState() { KeeperState.store(keeperRun); }
void acceptSilently() {}

struct InstructionAction {
    const char* instruction;
    void (*action)();
};

const InstructionAction instructionActions[] = {
    {QM_INSTRUCTION_MONITOR_START, keeperRunState},
    {QM_INSTRUCTION_START, keeperRunState},
    {QM_INSTRUCTION_STOP, stopMainProgram},
    {QM_INSTRUCTION_RESTART, restartMainProgram},
    {QM_INSTRUCTION_SUICIDE, MonitorFinal},
    // Certificate notices: accepted, nothing is shown.
    {"QuillmarkInstruction_ShowCertUpdatedMsg", acceptSilently},
    {"QuillmarkInstruction_ShowCertNewestMsg", acceptSilently},
};

void languageTradChineseCommand() { switchLanguage(languageTradChinese); }
void languageEnglishCommand() { switchLanguage(languageEnglish); }
void languageJapaneseCommand() { switchLanguage(languageJapanese); }
void languageSimpChineseCommand() { switchLanguage(languageSimpChinese); }
void toggleScreenShot() { isScreenShot.store(!isScreenShot.load()); }
void toggleAutoCheckUpdate() { autocheckupdate.store(!autocheckupdate.load()); }

struct CommandAction {
    unsigned command;
    const char* logText;  // NULL: the command is not logged
    void (*action)();
};

const CommandAction commandActions[] = {
    {commandQuit, "Click MonitorFinal", MonitorFinal},
    {commandQuitOther, "Click MonitorFinal", MonitorFinal},
    {commandStop, "Click Quillmark Stop", stopMainProgram},
    {commandStart, "Click Quillmark Start", keeperRunState},
    {commandRestart, "Click Quillmark Restart", restartMainProgram},
    {commandAbout, "Click ShowMonitorAbout", ShowMonitorAbout},
    {commandDebugOn, "Click startDebugMode", startDebugMode},
    {commandDebugOnOther, "Click startDebugMode", startDebugMode},
    {commandDebugOffMenu, "Click stopDebugMode", stopDebugMode},
    {commandDebugOff, "Click stopDebugMode", stopDebugMode},
    {commandTradChinese, nullptr, languageTradChineseCommand},
    {commandEnglish, nullptr, languageEnglishCommand},
    {commandJapanese, nullptr, languageJapaneseCommand},
    {commandSimpChinese, nullptr, languageSimpChineseCommand},
    {commandScreenshots, "Click ScreenCutter", toggleScreenShot},
    {commandManualUpdate, nullptr, manualCheckUpdate},
    {commandAutoUpdate, nullptr, toggleAutoCheckUpdate},
    {commandWickfield, nullptr, startWickfield},
};

void onTrayCallback(HWND inputWindow, LPARAM inputMouseMessage) {
    if (inputMouseMessage == TRAY_LEFT_DOUBLE_CLICK) {
        ShowMonitorAbout();
    } else if (inputMouseMessage == TRAY_RIGHT_BUTTON_DOWN) {
        showTrayMenu(inputWindow);
    }
}

// WM_CREATE: the window exists only with its icon.
LRESULT onCreate(HWND inputWindow) {
    monitorMainWindow.store(inputWindow);
    refreshTrayArea();
    return initTrayIcon(inputWindow) ? 0 : -1;
}
}  // namespace

void runMonitorInstruction(const char* inputInstruction, const char* inputMessage) {
    const char* instruction = inputInstruction ? inputInstruction : "";
    for (const InstructionAction& entry : instructionActions) {
        if (strcmp(instruction, entry.instruction) == 0) {
            entry.action();
            return;
        }
    }
    logNormal("Receive unknow instruction: ", instruction);
    logNormal("Receive unknow message: ", inputMessage);
}

void onMonitorCopyData(const COPYDATASTRUCT* inputData) {
    QuillmarkMessage* message = receiveCopyDataMessage(inputData);
    if (!message) return;
    logNormal("Receive COPYDATA message: ", message->Instruction);
    runMonitorInstruction(message->Instruction, message->Message);
    freeQuillmarkMessage(message);
}

void runMonitorCommand(unsigned inputCommand) {
    for (const CommandAction& entry : commandActions) {
        if (entry.command != inputCommand) continue;
        if (entry.logText) logNormal(entry.logText, "");
        entry.action();
        return;
    }
}

void MonitorFinal() {
    monitorFinalRan.store(true);
    stopMainProgram();
    deleteTrayIcon(monitorMainWindow.load());
    // As the IPC final handler this runs on a receiver thread, whose own
    // loop a quit message would end: the window thread's loop is the one to end.
    const DWORD windowThread = monitorWindowThread.load();
    if (windowThread == 0 || windowThread == GetCurrentThreadId()) {
        PostQuitMessage(0);
    } else {
        PostThreadMessageW(windowThread, WM_QUIT, 0, 0);
    }
}

LRESULT CALLBACK monitorWndProc(HWND inputWindow, UINT inputMessage, WPARAM inputWParam, LPARAM inputLParam) {
    if (inputMessage == registerTaskbarCreated && registerTaskbarCreated != 0) {
        if (!addTrayIcon()) logNormal("Add icon: ", "fail");
        return DefWindowProcW(inputWindow, inputMessage, inputWParam, inputLParam);
    }
    switch (inputMessage) {
    case WM_CREATE:
        return onCreate(inputWindow);
    case WM_CLOSE:
    case WM_DESTROY:
        MonitorFinal();
        return 0;
    case WM_COPYDATA:
        onMonitorCopyData(reinterpret_cast<const COPYDATASTRUCT*>(inputLParam));
        break;
    case WM_COMMAND:
        runMonitorCommand(LOWORD(inputWParam));
        break;
    case TRAY_CALLBACK_MESSAGE:
        onTrayCallback(inputWindow, inputLParam);
        break;
    default:
        break;
    }
    return DefWindowProcW(inputWindow, inputMessage, inputWParam, inputLParam);
}
