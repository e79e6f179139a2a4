// Starts a program of the test (a helper copied beside the test program) and
// waits for it, for tests that need a second real process.
#pragma once
#include <windows.h>
#include <string>

struct ChildProcess {
    ChildProcess() = default;
    ChildProcess(ChildProcess&& other) noexcept : process(other.process), id(other.id) { other.process = nullptr; }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    HANDLE process = nullptr;
    DWORD id = 0;
    // Waits up to the time-out; returns the exit code, or -1 on time-out.
    long wait(DWORD timeoutMs = 30000);
    void kill();
    ~ChildProcess();
};

// Runs "<test folder>\<program> <arguments>" without a window.
ChildProcess startHelper(const std::wstring& program, const std::wstring& arguments);
// Runs it and waits; the exit code, or -1 when it could not start or timed out.
long runHelper(const std::wstring& program, const std::wstring& arguments, DWORD timeoutMs = 30000);
// Ends every process of that program (file name, any case) that the test's
// children started and the test holds no handle of: each may end by itself
// within the grace time, the rest are ended by force. How many had to be.
size_t endProgramsNamed(const std::wstring& inputProgram, DWORD inputGraceMs);
