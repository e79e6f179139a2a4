// The service stand-in's records (see standInRecords.h).
#include "QuillmarkMonitor/tests/standInRecords.h"
#include "QuillmarkMonitor/tests/keeperHarness.h"
#include "testsupport/logFixture.h"

#include <sstream>

namespace {
std::wstring besideTest(const wchar_t* inputName) { return testProgramFolder() + L"\\" + inputName; }
}  // namespace

void resetStandIn(const std::string& inputPlan) {
    DeleteFileW(besideTest(L"standInStarts.txt").c_str());
    writeTextFile(besideTest(L"standInPlan.txt"), inputPlan + "\n");
}

std::vector<StandInStart> standInStarts() {
    std::istringstream text(readWholeFile(besideTest(L"standInStarts.txt")));
    std::vector<StandInStart> starts;
    std::string line;
    while (std::getline(text, line)) {
        std::istringstream fields(line);
        StandInStart start;
        if (fields >> start.ms >> start.processId >> start.argument) starts.push_back(start);
    }
    return starts;
}

bool waitForStarts(size_t inputCount, DWORD inputTimeoutMs) {
    return waitUntil([&] { return standInStarts().size() >= inputCount; }, inputTimeoutMs);
}

std::vector<std::string> startArguments() {
    std::vector<std::string> arguments;
    for (const StandInStart& start : standInStarts()) arguments.push_back(start.argument);
    return arguments;
}

bool endStandIn(const StandInStart& inputStart, int inputExitCode) {
    HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, inputStart.processId);
    if (!process) return false;
    const bool ended = TerminateProcess(process, static_cast<UINT>(inputExitCode)) &&
                       WaitForSingleObject(process, 10000) == WAIT_OBJECT_0;
    CloseHandle(process);
    return ended;
}
