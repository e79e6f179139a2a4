// One run of the worker VelmoraQuillmarkWorker.exe: the first steps (program
// folder, instance text, logging, start lines), the command lock for the
// service-control switches, every matching switch's action in table order,
// and the last steps (lock released, self-deletion when a task asked for it).
// An exception that escapes a run is logged and the last steps still follow.
// Windows only; main thread.
#pragma once
#include <functional>
#include <string>

// The text after the program name, as Windows hands it to a program's entry
// (program name quoted or not, the blanks after it skipped), in UTF-8.
std::string commandLineTail(const wchar_t* inputFullCommandLine);

// Runs the worker for the process's whole command line; the exit code: 0, or
// 61005 when "-uninstalldetect" does not get two parameters.
int runWorker(const wchar_t* inputFullCommandLine);

// The worker's outermost handler: the exit code the run gives, or 0 when an
// exception escapes it. That exception is logged, an allocation failure with
// the allocation-failure pair; the caller's last steps still follow.
int endCodeOfRun(const std::function<int()>& inputRun);
