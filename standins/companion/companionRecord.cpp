// Reading the companion stand-in's record (see companionRecord.h).
#include "standins/companion/companionRecord.h"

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
