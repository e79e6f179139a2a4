// Stand-in of a sibling signing adapter (installed as harrowAdapter or
// TrellisAdapter): it answers the service's handshake and echoes page calls.
// Not a deliverable.
//
// A test in the same process steers and observes it through environment
// variables: QM_STANDIN_UNLOCK and QM_STANDIN_VERSION set the unlock and version
// answers ("-" stands for an empty answer); QM_STANDIN_LAST_URL receives the unlock's url, QM_STANDIN_RELEASES
// counts releases, and QM_STANDIN_THREAD_FAULT is set to "1" when a call comes
// from another thread than this instance's first call.
// Page functions: "OpenWindow" opens a window titled by "title" and keeps the
// call running until it is top-most or two seconds have passed, then answers
// its handle (the window stays until the release); any other answers "<name>|<function>|<data>".
// Built without STANDIN_JSON_MAP it exports only callMethod.
#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "QuillmarkUtil/json/jsonMap.h"

namespace {
HMODULE selfModule = nullptr;
DWORD firstThread = 0;
std::string answer;
std::vector<HWND> openWindows;

std::string environmentText(const char* inputName, const char* inputFallback) {
    char buffer[1024];
    DWORD length = GetEnvironmentVariableA(inputName, buffer, sizeof buffer);
    if (length == 0 || length >= sizeof buffer) return inputFallback;
    return std::string(buffer, length);
}

void noteThread() {
    DWORD thread = GetCurrentThreadId();
    if (firstThread == 0) {
        firstThread = thread;
    } else if (thread != firstThread) {
        SetEnvironmentVariableA("QM_STANDIN_THREAD_FAULT", "1");
    }
}

std::string ownName() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(selfModule, path, MAX_PATH);
    std::string name = path;
    size_t slash = name.find_last_of('\\');
    if (slash != std::string::npos) name.erase(0, slash + 1);
    size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.erase(dot);
    return name;
}

// Looks a key up (case ignored) among the request's values.
typedef std::string (*Lookup)(const void* inputRequest, const char* inputKey);

#ifdef STANDIN_JSON_MAP
std::string mapLookup(const void* inputRequest, const char* inputKey) {
    const QuillmarkJsonMap* map = static_cast<const QuillmarkJsonMap*>(inputRequest);
    for (int i = 0; i < map->count; i++) {
        const JsonMapEntry& entry = map->entries[i];
        if (entry.key && entry.value && _stricmp(entry.key, inputKey) == 0) return entry.value;
    }
    return "";
}
#endif

// The string value of "key" in a flat JSON text; backslash-quote unescaped.
std::string textLookup(const void* inputRequest, const char* inputKey) {
    const char* text = static_cast<const char*>(inputRequest);
    std::string quotedKey = std::string("\"") + inputKey + "\"";
    for (const char* at = text; (at = strchr(at, '"')) != nullptr; at++) {
        if (_strnicmp(at, quotedKey.c_str(), quotedKey.size()) != 0) continue;
        const char* c = at + quotedKey.size();
        while (*c == ' ') c++;
        if (*c != ':') continue;
        c++;
        while (*c == ' ') c++;
        if (*c != '"') continue;
        std::string value;
        for (c++; *c && *c != '"'; c++) {
            if (*c == '\\' && c[1] == '"') c++;
            value += *c;
        }
        return value;
    }
    return "";
}

void closeWindows() {
    for (HWND window : openWindows) DestroyWindow(window);
    openWindows.clear();
}

// Dispatches messages until the window is top-most or the time is up.
void pumpWhileNotTopMost(HWND inputWindow, DWORD inputMilliseconds) {
    DWORD start = GetTickCount();
    while (GetTickCount() - start < inputMilliseconds &&
           !(GetWindowLongW(inputWindow, GWL_EXSTYLE) & WS_EX_TOPMOST)) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        Sleep(10);
    }
}

// A dialog of the kind an adapter opens during a call (PIN entry and the like).
std::string openWindow(const std::string& inputTitle) {
    static const wchar_t className[] = L"QuillmarkStandInDialog";
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = selfModule;
    windowClass.lpszClassName = className;
    RegisterClassW(&windowClass);
    std::wstring title(inputTitle.begin(), inputTitle.end());
    HWND window = CreateWindowExW(0, className, title.empty() ? L"Stand-in dialog" : title.c_str(),
                                  WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 240, 120, nullptr, nullptr, selfModule,
                                  nullptr);
    if (window == nullptr) return "no window";
    openWindows.push_back(window);
    pumpWhileNotTopMost(window, 2000);
    return std::to_string(reinterpret_cast<uintptr_t>(window));
}

const char* respond(Lookup inputLookup, const void* inputRequest, const char* inputFunctionName) {
    noteThread();
    std::string index = inputLookup(inputRequest, "QuillmarkFunctionIndex");
    std::string function = inputFunctionName ? inputFunctionName : inputLookup(inputRequest, "FunctionName");
    if (index == "-2") {
        SetEnvironmentVariableA("QM_STANDIN_LAST_URL", inputLookup(inputRequest, "url").c_str());
        answer = environmentText("QM_STANDIN_UNLOCK", "0");
        if (answer == "-") answer.clear();
    } else if (index == "-1") {
        answer = environmentText("QM_STANDIN_VERSION", "2,1,0,7");
        if (answer == "-") answer.clear();
    } else if (index == "-3") {
        closeWindows();
        int releases = atoi(environmentText("QM_STANDIN_RELEASES", "0").c_str());
        SetEnvironmentVariableA("QM_STANDIN_RELEASES", std::to_string(releases + 1).c_str());
        answer.clear();
    } else if (function == "OpenWindow") {
        answer = openWindow(inputLookup(inputRequest, "title"));
    } else {
        answer = ownName() + "|" + function + "|" + inputLookup(inputRequest, "data");
    }
    return answer.c_str();
}
}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE inputInstance, DWORD inputReason, LPVOID inputReserved) {
    if (inputReason == DLL_PROCESS_ATTACH) selfModule = inputInstance;
    // Unloaded without a release: its windows must not outlive their procedure's module.
    if (inputReason == DLL_PROCESS_DETACH && inputReserved == nullptr) closeWindows();
    return TRUE;
}

extern "C" __declspec(dllexport) const char* callMethod(const char* inputJsonText) {
    if (inputJsonText == nullptr) return "";
    return respond(textLookup, inputJsonText, nullptr);
}

#ifdef STANDIN_JSON_MAP
extern "C" __declspec(dllexport) const char* callJsonMapMethod(QuillmarkJsonMap* inputRequest,
                                                               const char* inputFunctionName) {
    if (inputRequest == nullptr) return "";
    return respond(mapLookup, inputRequest, inputFunctionName ? inputFunctionName : "");
}
#endif
