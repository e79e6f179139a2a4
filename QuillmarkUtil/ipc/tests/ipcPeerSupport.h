// Helpers of the multi-process IPC tests: start the peer program on a channel,
// read its log lines, send raw window messages and hold lock-mode mutexes.
#pragma once
#include "testsupport/logFixture.h"
#include "testsupport/processRunner.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// A peer receiving on the channel, started once its receivers run; its
// process is killed by the destructor when still running.
struct Peer {
    Peer(ChildProcess&& inputProcess, const std::string& inputChannel)
        : process(std::move(inputProcess)), channel(inputChannel) {}
    Peer(Peer&&) = default;
    ChildProcess process;
    std::string channel;
    bool ready = false;
    ~Peer();
};
Peer startPeer(const LogFixture& log, const std::string& channel, const std::string& options);

// "[ppppp-" of a process id, as the log writes it.
std::string logTagOf(DWORD processId);
// Lines of the process that contain the text.
std::vector<std::string> linesOf(const LogFixture& log, DWORD processId, const std::string& text);
// Waits until such a line is there; false after the time-out.
bool waitForLine(const LogFixture& log, DWORD processId, const std::string& text, DWORD timeoutMs = 5000);
// Waits until the process has at least that many such lines.
bool waitForLines(const LogFixture& log, DWORD processId, const std::string& text, size_t count,
                  DWORD timeoutMs = 5000);

// A message signed now plus the offset, as the senders make it.
std::string signedMessageJson(const std::string& to, const std::string& instruction, int64_t offsetSeconds = 0);
// WM_COPYDATA to the channel window; cbData covers the terminating zero only
// when asked. False when no window of that class exists.
bool sendRawCopyData(const std::string& channel, const std::string& data, bool withZero = true);
// Holds "<user>_<channel><instruction>" like a sender in lock mode.
bool holdLockMode(const std::string& channel, const std::string& instruction, DWORD milliseconds = 300);
