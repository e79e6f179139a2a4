// Start-up and shutdown of the signing service (see serviceStartup.h).
//
// The data folder is kept and used as UTF-16 throughout: the certificate
// "data.dat" is opened by its wide path, so a data folder with characters
// outside ASCII names the same file as it does for the installer.
#include "Quillmark/serviceStartup.h"
#include "Quillmark/daemonTable.h"
#include "Quillmark/debugModeWatcher.h"
#include "Quillmark/httpsFrontStart.h"
#include "Quillmark/portList.h"
#include "Quillmark/serviceBanner.h"
#include "Quillmark/serviceFinal.h"
#include "Quillmark/serviceState.h"
#include "QuillmarkSession/requestLock.h"
#include "QuillmarkSession/sessionFolders.h"
#include "QuillmarkSession/sessionLayer.h"
#include "QuillmarkSession/sessionRelease.h"
#include "QuillmarkSession/sessionTable.h"
#include "QuillmarkUtil/core/files.h"
#include "QuillmarkUtil/core/folders.h"
#include "QuillmarkUtil/core/log.h"
#include "QuillmarkUtil/core/report.h"
#include "QuillmarkUtil/core/wideText.h"
#include "QuillmarkUtil/ipc/ipcNames.h"
#include "QuillmarkUtil/ipc/ipcReceivers.h"
#include "QuillmarkUtil/ipc/ipcSend.h"
#include "QuillmarkUtil/ipc/stopSignal.h"
#include "platform/crashDumpCallBack.h"

#include <cstdlib>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>

namespace {
const wchar_t crashDumpFolder[] = L"C:\\tmp";
const uint32_t crashDumpsKept = 3;
const uint64_t waitStepMs = 100;

[[noreturn]] void failStartup(int32_t inputExitCode, const char* inputFailureText) {
    serviceExitCode = inputExitCode;
    throw std::runtime_error(inputFailureText);
}

// copyPath from getCopyPath of the word, cut to the room of copyPath.
void fillCopyPath(const char* inputWord) {
    copyAndFreeWideString(copyPath, SESSION_PATH_SIZE, getCopyPath(inputWord));
}

// The program's file name without ".exe", the word of its data folder.
std::string programWord() {
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring name = length > 0 && length < MAX_PATH ? path : L"";
    const size_t separator = name.find_last_of(L"\\/");
    if (separator != std::wstring::npos) name.erase(0, separator + 1);
    if (name.size() > 4 && _wcsicmp(name.c_str() + name.size() - 4, L".exe") == 0) name.resize(name.size() - 4);
    return name.empty() ? QUILLMARK_SERVICE_WORD : wideToUtf8(name.c_str());
}

// The certificate path as the log has always shown it: copyPath narrowed one
// UTF-16 unit to one byte, then "/data.dat". Only the line; the file itself is
// opened by its UTF-16 path, so folders outside ASCII still work.
std::string certificateLogPath() {
    std::string path;
    for (const wchar_t* unit = copyPath; *unit != L'\0'; unit++) path += static_cast<char>(*unit);
    return path + "/data.dat";
}

// The certificate text of "data.dat" in the data folder.
std::string readCertificate() {
    const std::wstring path = std::wstring(copyPath) + L"\\data.dat";
    logNormal("Cert filepath: ", certificateLogPath().c_str());
    std::pair<std::string, bool> certificate = QuillmarkParseCert(path.c_str());
    if (!certificate.second) {
        // The monitor's keeper would only start the service into the same failure.
        sendIPCMsg(QM_CHANNEL_MONITOR_WINDOW, QM_INSTRUCTION_STOP);
        failStartup(serviceExitNoFiles, "getCert: Failed");
    }
    return std::move(certificate.first);
}

// A request that got in between the stop routine and the end of its daemon
// made a new session: release it too, so no adapter or session copy outlives
// the service.
void releaseLateSessions() {
    std::lock_guard<std::recursive_mutex> hold(requestLock);
    if (FindOldestSession() != -1) ReleaseAllAdapters();
}
}  // namespace

void QuillmarkStartup(const char* inputCommandLine) {
    Orv::OS::Win32::Forensic::InstallCrashDumpHandler(crashDumpFolder, QUILLMARK_SERVICE_WORD, crashDumpsKept);

    fillCopyPath(QUILLMARK_SERVICE_WORD);
    if (copyPath[0] == L'\0') failStartup(serviceExitNoFiles, "Extract copy path: Failed");

    logState.store(setLog(QUILLMARK_SERVICE_WORD));
    logServiceBanner(inputCommandLine);

    ipcSenderName = QM_SENDER_SERVICE;
    IPCHandlers.start = nullptr;
    IPCHandlers.stop = QuillmarkFinal;
    IPCHandlers.restart = QuillmarkFinal;
    IPCHandlers.final = QuillmarkFinal;
    // No session flag: a session lock or disconnect runs the final handler.
    IPCHandlers.sessionFlag = nullptr;

    executePath = getModuleDirectory();
    if (!executePath || executePath[0] == L'\0') failStartup(serviceExitNoFiles, "Extract execute path: Failed");
    logNormalWide("CopyPath: ", copyPath);
    logNormalWide("Execute path: ", executePath);

    readPortList();
    ipcChannelName = QM_CHANNEL_SERVICE;
    startIPCReceivers();

    fillCopyPath(programWord().c_str());
    InitSessionLayer(executePath);
    for (int64_t& order : sessionOrder) order = -1;
    logNormal("Quillmark Version: ", QUILLMARK_SERVER_VERSION);

    const std::string certificate = readCertificate();
    const std::wstring probeFile = std::wstring(copyPath) + L"\\Tempfile\\QuillmarkTemp";
    // The key is deciphered, handed to the daemons and wiped inside.
    const int started = startHttpsFront(certificate.c_str(), probeFile.c_str());
    if (started < 0) failStartup(serviceExitNoPort, "getKey: Failed");
    if (started == 0) failStartup(serviceExitNoPort, QUILLMARK_SERVICE_WORD " initialization: Failed");
    logNormal(QUILLMARK_SERVICE_WORD " initialization: ", "Success");

    startDebugModeWatcher();
    logSeparatorLine();
}

void waitForExit() {
    while (exitFlag.load() == 0) interruptibleSleep(waitStepMs);
}

int32_t QuillmarkShutdown() {
    joinIPCReceivers();
    stopDaemons();
    releaseLateSessions();
    logNormal(QUILLMARK_SERVICE_WORD, " terminated.");
    joinDebugModeWatcher();
    return serviceExitCode;
}

int32_t runServiceSteps(const std::function<void()>& inputSteps) {
    try {
        inputSteps();
    } catch (...) {
        // Whatever escaped, the sessions are released and the service ends in
        // order, with the code set before the failing step.
        reportEscapedException("Exception: ");
        QuillmarkFinal();
    }
    return QuillmarkShutdown();
}

int32_t runService(const char* inputCommandLine) {
    return runServiceSteps([inputCommandLine] {
        QuillmarkStartup(inputCommandLine);
        waitForExit();
        free(executePath);
        executePath = nullptr;
    });
}
