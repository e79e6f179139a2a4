// Stand-in of a companion program of the system (the signing service, the
// tray monitor's main window, the watchdog's channel, an uninstaller and its
// processes "Au_.exe" and "Un_A.exe"). Copied under the name it is to run as,
// it records what happens to it, one line per event, so tests can show how it
// was started, what it received and how it ended. Not a deliverable.
//
// Options, first from "<own path>.options" (one line) beside it, then from its
// command line; words it does not know are only recorded:
//   --channel <class>  window class (and title) of its IPC window; "-" for no
//                      window; default its own file name
//   --suicide handle   a Suicide instruction ends it with exit code 0 (default)
//   --suicide ignore   a Suicide instruction is recorded and nothing else
//   --refuse <ms>      other processes cannot open it to terminate it, from its
//                      start until that long after the first instruction it gets
//   --conceal <ms>     for that long, other processes cannot open it at all
//   --delay <ms>       each instruction is held that long before it is answered
//   --life <ms>        ends by itself after that long with exit code 4
//                      (default 60000; 0 ends at once, as an uninstaller does)
//   --record <file>    default "<own path>.record"
//   --hold <name>      holds the per-user mutex "<user>_<name>" for its life,
//                      as the tray monitor holds its instance lock
//   --hold-after <ms>  takes that mutex only that long after its start, as a
//                      monitor does after the first steps of its start-up
// Record lines: "<process id> <system time as 100 ns units> <event> [detail]",
// events "start" (the whole command line), "ready", "received" (an instruction
// whose signature and time checked out, and its From), "unverified",
// "suicide-handled", "suicide-ignored", "open" (the access refusal is over)
// and "end".
#include "QuillmarkUtil/core/namedMutex.h"
#include "QuillmarkUtil/ipc/ipcNames.h"
#include "QuillmarkUtil/ipc/quillmarkMessage.h"

#include <windows.h>
#include <aclapi.h>
#include <sddl.h>
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {
struct Options {
    std::wstring channel;
    bool handleSuicide = true;
    DWORD refuseMs = 0;
    DWORD concealMs = 0;
    DWORD delayMs = 0;
    DWORD lifeMs = 60000;
    std::wstring record;
    std::wstring hold;
    DWORD holdAfterMs = 0;
};

Options options;
SRWLOCK recordLock = SRWLOCK_INIT;
bool reopenScheduled = false;

std::wstring ownPath() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return path;
}

void record(const char* inputEvent, const std::string& inputDetail = "") {
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    unsigned long long time = (static_cast<unsigned long long>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
    AcquireSRWLockExclusive(&recordLock);
    FILE* file = _wfopen(options.record.c_str(), L"ab");
    if (file) {
        fprintf(file, "%lu %llu %s%s%s\n", GetCurrentProcessId(), time, inputEvent, inputDetail.empty() ? "" : " ",
                inputDetail.c_str());
        fclose(file);
    }
    ReleaseSRWLockExclusive(&recordLock);
}

std::string narrow(const std::wstring& inputText) {
    int size = WideCharToMultiByte(CP_UTF8, 0, inputText.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string text(size > 0 ? size - 1 : 0, '\0');
    if (size > 1) WideCharToMultiByte(CP_UTF8, 0, inputText.c_str(), -1, &text[0], size, nullptr, nullptr);
    return text;
}

void readOptions(const std::vector<std::wstring>& inputWords) {
    for (size_t i = 0; i + 1 < inputWords.size(); ++i) {
        const std::wstring& word = inputWords[i];
        const std::wstring& value = inputWords[i + 1];
        bool known = true;
        if (word == L"--channel") {
            options.channel = value == L"-" ? L"" : value;
        } else if (word == L"--suicide") {
            options.handleSuicide = value != L"ignore";
        } else if (word == L"--refuse") {
            options.refuseMs = wcstoul(value.c_str(), nullptr, 10);
        } else if (word == L"--conceal") {
            options.concealMs = wcstoul(value.c_str(), nullptr, 10);
        } else if (word == L"--delay") {
            options.delayMs = wcstoul(value.c_str(), nullptr, 10);
        } else if (word == L"--life") {
            options.lifeMs = wcstoul(value.c_str(), nullptr, 10);
        } else if (word == L"--record") {
            options.record = value;
        } else if (word == L"--hold") {
            options.hold = value;
        } else if (word == L"--hold-after") {
            options.holdAfterMs = wcstoul(value.c_str(), nullptr, 10);
        } else {
            known = false;
        }
        if (known) ++i;
    }
}

std::vector<std::wstring> wordsOf(const wchar_t* inputLine, bool inputSkipProgram) {
    std::vector<std::wstring> words;
    int count = 0;
    // CommandLineToArgvW reads an empty line as the program's own name.
    if (!inputLine || !*inputLine) return words;
    wchar_t** parts = CommandLineToArgvW(inputLine, &count);
    for (int i = inputSkipProgram ? 1 : 0; parts && i < count; ++i) words.push_back(parts[i]);
    LocalFree(parts);
    return words;
}

std::wstring optionsFileLine(const std::wstring& inputPath) {
    FILE* file = _wfopen(inputPath.c_str(), L"rb");
    if (!file) return L"";
    char line[1024] = {};
    size_t length = fread(line, 1, sizeof line - 1, file);
    fclose(file);
    line[length] = '\0';
    line[strcspn(line, "\r\n")] = '\0';
    int size = MultiByteToWideChar(CP_UTF8, 0, line, -1, nullptr, 0);
    std::wstring text(size > 0 ? size - 1 : 0, L'\0');
    if (size > 1) MultiByteToWideChar(CP_UTF8, 0, line, -1, &text[0], size);
    return text;
}

// Grants every process only the access in the mask, by the process's own DACL.
void allowOthers(const wchar_t* inputDacl) {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(inputDacl, SDDL_REVISION_1, &descriptor, nullptr))
        return;
    BOOL present = FALSE;
    BOOL defaulted = FALSE;
    PACL dacl = nullptr;
    if (GetSecurityDescriptorDacl(descriptor, &present, &dacl, &defaulted))
        SetSecurityInfo(GetCurrentProcess(), SE_KERNEL_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, dacl,
                        nullptr);
    LocalFree(descriptor);
}

// Synchronize, query and memory read, but not terminate.
const wchar_t refuseTerminate[] = L"D:(A;;0x101410;;;WD)";
const wchar_t refuseAll[] = L"D:(A;;0x100000;;;WD)";
const wchar_t allowAll[] = L"D:(A;;0x1FFFFF;;;WD)";

DWORD WINAPI reopenLater(void* inputDelay) {
    Sleep(static_cast<DWORD>(reinterpret_cast<UINT_PTR>(inputDelay)));
    allowOthers(allowAll);
    record("open");
    return 0;
}

void scheduleReopen(DWORD inputDelayMs) {
    HANDLE reopen =
        CreateThread(nullptr, 0, reopenLater, reinterpret_cast<void*>(static_cast<UINT_PTR>(inputDelayMs)), 0, nullptr);
    if (reopen) CloseHandle(reopen);
    reopenScheduled = true;
}

void onInstruction(const COPYDATASTRUCT* inputData) {
    if (!inputData || !inputData->lpData) return;
    // Counted from the instruction, the refusal covers the termination that
    // follows it however late the instruction comes.
    if (options.refuseMs && !reopenScheduled) scheduleReopen(options.refuseMs);
    const char* bytes = static_cast<const char*>(inputData->lpData);
    std::string text(bytes, strnlen(bytes, inputData->cbData));
    QuillmarkMessage* message = parseQuillmarkMessage(text.c_str());
    if (!message || !verifyQuillmarkMessage(message)) {
        record("unverified", text);
        freeQuillmarkMessage(message);
        return;
    }
    std::string instruction = message->Instruction ? message->Instruction : "";
    record("received", instruction + " " + (message->From ? message->From : ""));
    freeQuillmarkMessage(message);
    if (options.delayMs) Sleep(options.delayMs);
    if (instruction != QM_INSTRUCTION_SUICIDE) return;
    if (options.handleSuicide) {
        record("suicide-handled");
        ExitProcess(0);
    }
    record("suicide-ignored");
}

LRESULT CALLBACK windowProc(HWND inputWindow, UINT inputMessage, WPARAM inputWParam, LPARAM inputLParam) {
    if (inputMessage == WM_COPYDATA) {
        onInstruction(reinterpret_cast<const COPYDATASTRUCT*>(inputLParam));
        return TRUE;
    }
    return DefWindowProcW(inputWindow, inputMessage, inputWParam, inputLParam);
}
}  // namespace

int WINAPI WinMain(HINSTANCE inputInstance, HINSTANCE, LPSTR, int) {
    const std::wstring path = ownPath();
    options.channel = path.substr(path.find_last_of(L'\\') + 1);
    options.record = path + L".record";
    readOptions(wordsOf(optionsFileLine(path + L".options").c_str(), false));
    readOptions(wordsOf(GetCommandLineW(), true));
    record("start", narrow(GetCommandLineW()));

    if (options.concealMs) {
        allowOthers(refuseAll);
        scheduleReopen(options.concealMs);
    } else if (options.refuseMs) {
        allowOthers(refuseTerminate);
    }

    HANDLE held = nullptr;
    if (!options.hold.empty()) {
        Sleep(options.holdAfterMs);
        held = getMutexLock(options.hold.c_str(), 2000);
        if (!held) record("hold-failed");
    }

    HWND window = nullptr;
    if (!options.channel.empty()) {
        WNDCLASSW windowClass = {};
        windowClass.lpfnWndProc = windowProc;
        windowClass.hInstance = inputInstance;
        windowClass.lpszClassName = options.channel.c_str();
        if (RegisterClassW(&windowClass))
            window = CreateWindowExW(0, options.channel.c_str(), options.channel.c_str(), 0, 0, 0, 0, 0, nullptr,
                                     nullptr, inputInstance, nullptr);
        if (!window) record("window-failed", std::to_string(GetLastError()));
    }
    record("ready");

    // A thread timer wakes the loop, so the life ends on time without messages.
    UINT_PTR timer = SetTimer(nullptr, 0, 50, nullptr);
    ULONGLONG end = GetTickCount64() + options.lifeMs;
    MSG message;
    while (GetTickCount64() < end && GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    KillTimer(nullptr, timer);
    if (window) DestroyWindow(window);
    releaseMutexLock(held);
    record("end");
    return 4;
}
