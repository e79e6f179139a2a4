// Running the worker in tests (see workerTestSupport.h).
#include "QuillmarkWorker/tests/workerTestSupport.h"
#include "QuillmarkUtil/ipc/tests/ipcPeerSupport.h"
#include "testsupport/wallClock.h"

#include <filesystem>

WorkerRunResult runWorkerProgram(const std::wstring& inputRelativePath, const std::wstring& inputArguments,
                                 DWORD inputTimeoutMs) {
    WorkerRunResult result;
    ULONGLONG start = GetTickCount64();
    ChildProcess worker = startHelper(inputRelativePath, inputArguments);
    result.processId = worker.id;
    result.exitCode = worker.wait(inputTimeoutMs);
    result.elapsedMs = static_cast<DWORD>(GetTickCount64() - start);
    if (result.exitCode == -1) {
        worker.kill();
        return result;
    }
    FILETIME created, ended, kernel, user;
    if (GetProcessTimes(worker.process, &created, &ended, &kernel, &user))
        result.endTime = (static_cast<unsigned long long>(ended.dwHighDateTime) << 32) | ended.dwLowDateTime;
    return result;
}

std::vector<std::string> processMessages(const LogFixture& inputLog, DWORD inputProcessId) {
    std::vector<std::string> messages;
    for (const std::string& line : linesOf(inputLog, inputProcessId, "")) {
        std::string message = LogFixture::messageOf(line);
        // Front-end lines begin "[prefix][Tag] "; the log writer's own lines do not.
        size_t tagEnd = message.find("] ");
        if (message.compare(0, 1, "[") != 0 || tagEnd == std::string::npos) continue;
        messages.push_back(message.substr(tagEnd + 2));
    }
    return messages;
}

bool hasMessage(const LogFixture& inputLog, DWORD inputProcessId, const std::string& inputText) {
    for (const std::string& message : processMessages(inputLog, inputProcessId))
        if (message.find(inputText) != std::string::npos) return true;
    return false;
}

unsigned long long loggedSpanMs(const LogFixture& inputLog, DWORD inputProcessId) {
    const std::vector<std::string> lines = linesOf(inputLog, inputProcessId, "");
    if (lines.empty()) return ~0ull;
    return logStampMs(lines.back()) - logStampMs(lines.front());
}

bool onlyStartLines(const LogFixture& inputLog, DWORD inputProcessId, const std::string& inputCommand) {
    std::vector<std::string> expected = {"Log state: Enable", "Compile time: ", "Command: " + inputCommand};
    std::vector<std::string> messages = processMessages(inputLog, inputProcessId);
    if (messages.size() != expected.size()) return false;
    for (size_t i = 0; i < expected.size(); ++i)
        if (messages[i].compare(0, expected[i].size(), expected[i]) != 0) return false;
    return messages[2] == expected[2];
}

std::set<std::string> processTagsWith(const LogFixture& inputLog, const std::string& inputText) {
    std::set<std::string> tags;
    for (const std::string& line : inputLog.linesContaining(inputText)) {
        const size_t at = line.find("] [");
        if (at != std::string::npos) tags.insert(line.substr(at + 2, 7));
    }
    return tags;
}

bool waitForListeningWatchdog(const LogFixture& inputLog, DWORD inputTimeoutMs) {
    for (DWORD waited = 0;; waited += 100) {
        const std::set<std::string> listening = processTagsWith(inputLog, "IPC mode: ");
        for (const std::string& tag : processTagsWith(inputLog, "Command: -watchdog"))
            if (listening.count(tag)) return true;
        if (waited >= inputTimeoutMs) return false;
        Sleep(100);
    }
}

bool waitUntilGone(const std::wstring& inputPath, DWORD inputTimeoutMs) {
    for (DWORD waited = 0;; waited += 100) {
        if (GetFileAttributesW(inputPath.c_str()) == INVALID_FILE_ATTRIBUTES) return true;
        if (waited >= inputTimeoutMs) return false;
        Sleep(100);
    }
}

std::wstring placeWorker(const std::wstring& inputFolder, const LogFixture& inputLog) {
    std::filesystem::create_directories(inputFolder);
    std::wstring worker = inputFolder + L"\\VelmoraQuillmarkWorker.exe";
    CopyFileW((testProgramFolder() + L"\\VelmoraQuillmarkWorker.exe").c_str(), worker.c_str(), FALSE);
    CopyFileW(inputLog.settingsPath().c_str(), (inputFolder + L"\\VelmoraQuillmark.ini").c_str(), FALSE);
    return worker;
}
