// The service test fixture and the ways the tests reach the service's IPC
// channel (see serviceFixture.h).
#include "Quillmark/tests/serviceFixture.h"
#include "Quillmark/tests/serviceClient.h"
#include "QuillmarkUtil/core/folders.h"
#include "QuillmarkUtil/core/namedMutex.h"
#include "QuillmarkUtil/ipc/ipcNames.h"
#include "QuillmarkUtil/ipc/quillmarkMessage.h"
#include "QuillmarkUtil/ipc/timeValue.h"
#include "testsupport/portsFree.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace {
const DWORD pollStepMs = 100;
const DWORD lockModeHoldMs = 400;  // several passes of the receiver's 50 ms poll
}  // namespace

void ServiceFixture::SetUp() {
    // A service left over by a test that crashed would hold the ports.
    if (HWND leftover = serviceWindow()) {
        DWORD processId = 0;
        GetWindowThreadProcessId(leftover, &processId);
        if (HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, processId)) {
            stopServiceProcess(process);
            CloseHandle(process);
        }
    }
    ASSERT_TRUE(servicePortsFree());
}

void ServiceFixture::TearDown() {
    if (service && service->wait(0) == -1) stopServiceProcess(service->process);
    std::error_code ignored;
    std::filesystem::remove_all(dataFolder(), ignored);
}

std::wstring ServiceFixture::dataFolder() const {
    wchar_t* folder = getCopyPath("VelmoraQuillmark");
    std::wstring path = folder ? folder : L"";
    free(folder);
    return path;
}

void ServiceFixture::installDataFolder(bool inputWithCertificate) {
    const std::wstring folder = dataFolder();
    ASSERT_FALSE(folder.empty());
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    ASSERT_TRUE(std::filesystem::create_directories(folder));
    if (inputWithCertificate) {
        ASSERT_TRUE(CopyFileW((testProgramFolder() + L"\\data.dat").c_str(), (folder + L"\\data.dat").c_str(), FALSE));
    }
}

void ServiceFixture::startService(const std::wstring& inputArguments) {
    service.emplace(startHelper(L"VelmoraQuillmark.exe", inputArguments));
    ASSERT_NE(service->process, nullptr);
}

bool ServiceFixture::waitForLines(const std::string& inputText, size_t inputCount, DWORD inputTimeoutMs) const {
    for (DWORD waited = 0; waited <= inputTimeoutMs; waited += pollStepMs) {
        // A service that ended writes nothing more.
        const bool ended = service && WaitForSingleObject(service->process, 0) == WAIT_OBJECT_0;
        if (countLines(inputText) >= inputCount) return true;
        if (ended) return false;
        Sleep(pollStepMs);
    }
    return false;
}

std::string ServiceFixture::openSession() {
    ServiceAnswer answer = postToService(
        "{\"FunctionName\":\"QuillmarkEcho\",\"SessionId\":\"\",\"PathID\":\"" TEST_ADAPTER_PATH_ID
        "\",\"minServerVersion\":\"3.0.0.0\"}",
        TEST_ALLOWED_ORIGIN);
    if (answer.status != 200 || answer.values["result"] != "0") return std::string();
    return answer.values["SessionID"];
}

long ServiceFixture::lineIndex(const std::string& inputText) const {
    const std::vector<std::string> lines = log.lines();
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].find(inputText) != std::string::npos) return static_cast<long>(i);
    }
    return -1;
}

HWND serviceWindow() { return FindWindowW(L"" QM_CHANNEL_SERVICE, nullptr); }

void stopServiceProcess(HANDLE inputProcess) {
    // By its stop instruction, as the monitor ends it: under Wine a service ended
    // by TerminateProcess can leave its listening socket in the wineserver. A
    // service still starting has no channel yet, so the instruction is repeated.
    const ULONGLONG end = GetTickCount64() + 60000;
    while (WaitForSingleObject(inputProcess, 0) == WAIT_TIMEOUT && GetTickCount64() < end) {
        if (serviceWindow()) sendByWindowMessage(QM_INSTRUCTION_STOP);
        WaitForSingleObject(inputProcess, 1000);
    }
    if (WaitForSingleObject(inputProcess, 0) == WAIT_TIMEOUT) {
        ADD_FAILURE() << "the service did not end on its stop instruction";
        TerminateProcess(inputProcess, 9);
        WaitForSingleObject(inputProcess, 5000);
    }
}

bool sendByWindowMessage(const char* inputInstruction) {
    HWND window = serviceWindow();
    if (!window) return false;
    char* timeText = getTimeValueHex();
    QuillmarkMessage* message =
        timeText ? buildQuillmarkMessage(QM_SENDER_MONITOR, QM_CHANNEL_SERVICE, inputInstruction, "", timeText) : nullptr;
    free(timeText);
    char* json = message ? serializeQuillmarkMessage(message) : nullptr;
    freeQuillmarkMessage(message);
    if (!json) return false;
    COPYDATASTRUCT data = {};
    data.cbData = static_cast<DWORD>(strlen(json) + 1);
    data.lpData = json;
    DWORD_PTR result = 0;
    const bool sent = SendMessageTimeoutW(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_NORMAL,
                                          10000, &result) != 0;
    free(json);
    return sent;
}

bool sendByLockMode(const char* inputInstruction) {
    const std::string name = std::string(QM_CHANNEL_SERVICE) + inputInstruction;
    const std::wstring wideName(name.begin(), name.end());
    HANDLE lock = getMutexLock(wideName.c_str(), 100);
    if (!lock) return false;
    Sleep(lockModeHoldMs);
    releaseMutexLock(lock);
    return true;
}

bool sendSessionChange(WPARAM inputEvent) {
    HWND window = serviceWindow();
    if (!window) return false;
    DWORD_PTR result = 0;
    return SendMessageTimeoutW(window, WM_WTSSESSION_CHANGE, inputEvent, 0, SMTO_NORMAL, 10000, &result) != 0;
}
