// The companion stand-in in tests (see companionControl.h).
#include "standins/companion/companionControl.h"
#include "QuillmarkUtil/core/wideText.h"
#include "testsupport/logFixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

std::vector<CompanionEvent> readCompanionRecord(const std::wstring& inputPath) {
    std::vector<CompanionEvent> events;
    std::ifstream file(inputPath.c_str(), std::ios::binary);
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream fields(line);
        CompanionEvent event;
        if (!(fields >> event.processId >> event.time >> event.event)) continue;
        std::getline(fields >> std::ws, event.detail);
        events.push_back(event);
    }
    return events;
}

std::vector<CompanionEvent> companionEvents(const std::wstring& inputPath, const std::string& inputEvent,
                                            const std::string& inputDetailStart) {
    std::vector<CompanionEvent> found;
    for (const CompanionEvent& event : readCompanionRecord(inputPath))
        if (event.event == inputEvent && event.detail.compare(0, inputDetailStart.size(), inputDetailStart) == 0)
            found.push_back(event);
    return found;
}

bool waitForCompanionEvents(const std::wstring& inputPath, const std::string& inputEvent, size_t inputCount,
                            DWORD inputTimeoutMs, const std::string& inputDetailStart) {
    for (DWORD waited = 0;; waited += 50) {
        if (companionEvents(inputPath, inputEvent, inputDetailStart).size() >= inputCount) return true;
        if (waited >= inputTimeoutMs) return false;
        Sleep(50);
    }
}

unsigned long long fileTimeValue(const FILETIME& inputTime) {
    return (static_cast<unsigned long long>(inputTime.dwHighDateTime) << 32) | inputTime.dwLowDateTime;
}

unsigned long long systemTimeNow() {
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    return fileTimeValue(now);
}

std::wstring installCompanion(const std::wstring& inputTarget, const std::wstring& inputOptions) {
    std::filesystem::path target(inputTarget);
    std::filesystem::create_directories(target.parent_path());
    CopyFileW((testProgramFolder() + L"\\companionStandIn.exe").c_str(), target.c_str(), FALSE);
    std::wstring optionsPath = inputTarget + L".options";
    if (inputOptions.empty()) {
        DeleteFileW(optionsPath.c_str());
    } else {
        std::ofstream(optionsPath.c_str(), std::ios::binary | std::ios::trunc)
            << wideToUtf8(inputOptions.c_str()) << "\n";
    }
    std::wstring record = inputTarget + L".record";
    DeleteFileW(record.c_str());
    return record;
}

Companion::Companion(ChildProcess&& inputProcess, const std::wstring& inputRecord)
    : process(std::move(inputProcess)), record(inputRecord) {
    ready = process.process && waitForCompanionEvents(record, "ready", 1, 15000);
}

Companion::~Companion() {
    if (process.wait(0) == -1) process.kill();
}

Companion startCompanion(const std::wstring& inputRelativePath, const std::wstring& inputOptions) {
    std::wstring record = installCompanion(testProgramFolder() + L"\\" + inputRelativePath, L"");
    return Companion(startHelper(inputRelativePath, inputOptions + L" --record \"" + record + L"\""), record);
}

void endRecordedCompanions(const std::wstring& inputRecord) {
    for (const CompanionEvent& started : companionEvents(inputRecord, "start")) {
        HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, started.processId);
        if (!process) continue;
        TerminateProcess(process, 9);
        WaitForSingleObject(process, 5000);
        CloseHandle(process);
    }
}
