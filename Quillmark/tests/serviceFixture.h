// The real service program under test: VelmoraQuillmark.exe runs from the test
// program's folder (with the adapter in "Vel" beside it) against the data
// folder of the build's prefix, which each test fills itself. The settings
// file beside the test makes the service log at level 5 into logs\, where the
// test reads it back.
//
// Every test of this fixture uses the real ports, the service's IPC channel
// and the prefix's data folder, so the tests that use it hold the resource
// locks service-ports and quillmark-data-folder.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "testsupport/logFixture.h"
#include "testsupport/processRunner.h"

// The path table identifier of VelOrvTokenSignAdapter.
#define TEST_ADAPTER_PATH_ID "E3349C2F8216490B8BEE8D891EB51ECE"
#define TEST_ALLOWED_ORIGIN L"https://www.velmora.example"

class ServiceFixture : public ::testing::Test {
protected:
    void SetUp() override;
    // Ends a service the test left running and empties the data folder.
    void TearDown() override;

    // C:\ProgramData\VelmoraQuillmark of the prefix (as the service finds it).
    std::wstring dataFolder() const;
    // A fresh data folder, with this build's "data.dat" unless told otherwise.
    void installDataFolder(bool inputWithCertificate = true);
    void startService(const std::wstring& inputArguments = L"0");
    // Polls the log until a line holds the text; false after the time-out.
    bool waitForLog(const std::string& inputText, DWORD inputTimeoutMs = 30000) const {
        return waitForLines(inputText, 1, inputTimeoutMs);
    }
    // Until at least that many lines hold the text.
    bool waitForLines(const std::string& inputText, size_t inputCount, DWORD inputTimeoutMs = 30000) const;
    bool waitUntilServing() { return waitForLog("VelmoraQuillmark initialization: Success"); }
    // The service's exit code, or -1 when it did not end in time.
    long waitForExit(DWORD inputTimeoutMs = 30000) { return service ? service->wait(inputTimeoutMs) : -1; }
    // Opens a session on the signing adapter by an echo; its id, or "".
    std::string openSession();
    size_t countLines(const std::string& inputText) const { return log.linesContaining(inputText).size(); }
    // Index of the first line holding the text, or -1.
    long lineIndex(const std::string& inputText) const;

    LogFixture log;
    std::optional<ChildProcess> service;
};

// The service's channel window, or NULL.
HWND serviceWindow();
// Ends a running service by its stop instruction (a failure of the test when
// it does not end); ends it by force only then.
void stopServiceProcess(HANDLE inputProcess);
// A signed instruction to the service's channel window by WM_COPYDATA only.
bool sendByWindowMessage(const char* inputInstruction);
// The instruction by lock mode only: its per-user mutex held for a while.
bool sendByLockMode(const char* inputInstruction);
// A session-change notification (WTS_SESSION_LOCK and the like) to the channel window.
bool sendSessionChange(WPARAM inputEvent);
