// Stand-in of the signing service VelmoraQuillmark.exe for the keeper's tests.
// Not a deliverable. Files beside it:
//   standInPlan.txt    steps separated by blanks or line ends, one per start:
//                      the n-th start takes the n-th step, the last one
//                      repeats; a step is an exit code in decimal, or "hold"
//                      (run until ended from outside). No file: "hold".
//   standInStarts.txt  one line appended per start, before it acts:
//                      "<milliseconds since 1601, UTC> <process id> <argument>"
//                      (the argument is "-" when there is none).
// The number of lines already in standInStarts.txt is the start's index.
#include "testsupport/wallClock.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {
std::wstring besideMe(const wchar_t* inputName) {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    return folder.substr(0, folder.find_last_of(L'\\') + 1) + inputName;
}

std::vector<std::string> planSteps() {
    std::ifstream file(besideMe(L"standInPlan.txt").c_str());
    std::vector<std::string> steps;
    std::string step;
    while (file >> step) steps.push_back(step);
    return steps;
}

size_t startsSoFar(const std::wstring& inputRecord) {
    std::ifstream file(inputRecord.c_str());
    size_t lines = 0;
    std::string line;
    while (std::getline(file, line)) ++lines;
    return lines;
}

std::string firstArgument() {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    std::string argument = "-";
    if (arguments && count > 1 && arguments[1][0] != L'\0') {
        char narrow[256] = {};
        WideCharToMultiByte(CP_UTF8, 0, arguments[1], -1, narrow, sizeof narrow - 1, nullptr, nullptr);
        argument = narrow;
    }
    LocalFree(arguments);
    return argument;
}
}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    const unsigned long long startedMs = wallClockMs();
    const std::wstring record = besideMe(L"standInStarts.txt");
    const size_t index = startsSoFar(record);
    {
        std::ofstream file(record.c_str(), std::ios::app);
        file << startedMs << ' ' << GetCurrentProcessId() << ' ' << firstArgument() << '\n';
    }

    const std::vector<std::string> steps = planSteps();
    const std::string step = steps.empty() ? "hold" : steps[index < steps.size() ? index : steps.size() - 1];
    if (step == "hold") {
        for (;;) Sleep(INFINITE);
    }
    return static_cast<int>(strtol(step.c_str(), nullptr, 10));
}
