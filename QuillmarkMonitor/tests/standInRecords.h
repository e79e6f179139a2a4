// The records of the service stand-in beside the test program: its plan of
// exit codes and the line it appends at every start (see
// standins/serviceStandIn/serviceStandIn.cpp).
#pragma once
#include <windows.h>

#include <string>
#include <vector>

struct StandInStart {
    unsigned long long ms = 0;  // wall clock, ms since 1601 (UTC)
    unsigned long processId = 0;
    std::string argument;       // "-" when there was none
};

// Removes the records and writes the plan for the next starts.
void resetStandIn(const std::string& inputPlan);
std::vector<StandInStart> standInStarts();
// Waits until at least that many starts are recorded; false after the time-out.
bool waitForStarts(size_t inputCount, DWORD inputTimeoutMs);
// The arguments of the recorded starts, in order.
std::vector<std::string> startArguments();
// Ends a held stand-in with the exit code the test chooses, as its own end.
bool endStandIn(const StandInStart& inputStart, int inputExitCode);
