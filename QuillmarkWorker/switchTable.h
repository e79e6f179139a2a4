// The worker's command switches: one per run, recognised in the text that
// follows the program name. The first six match the whole line in any letter
// case and run under the per-user command lock; "-uninstalldetect", "-delete"
// and "-KeyToByte" match the start of the line in exact case and carry their
// parameters after it; "-watchdog" and "-importRootCACert" match the whole
// line in any case, without the lock. Every row is tested on every run.
#pragma once
#include <cstddef>

enum class SwitchMatch {
    wholeLineAnyCase,
    lineStartExactCase,
};

// An action returns 0 to let the run go on, or the exit code that ends the
// run at once, before its last steps.
using SwitchAction = int (*)(const char* inputCommandLine);

struct WorkerSwitch {
    const char* text;
    SwitchMatch match;
    bool commandLock;
    SwitchAction action;  // NULL: nothing beyond the command lock
};

// The rows in the order their actions run.
extern const WorkerSwitch workerSwitches[];
extern const size_t workerSwitchCount;

bool switchMatches(const WorkerSwitch& inputSwitch, const char* inputCommandLine);
// Whether the line is one of the switches that take the command lock.
bool needsCommandLock(const char* inputCommandLine);
