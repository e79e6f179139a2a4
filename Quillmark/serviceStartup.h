// Start-up, wait and shutdown of the signing service, in the order the
// monitor's keeper and the other programs rely on: IPC receivers before the
// session layer, the certificate before the key, the daemons last.
#pragma once
#include <cstdint>

// Runs the service from start to end and returns its exit code (see
// serviceState.h). Every failure of start-up, and any other standard exception
// that leaves start-up or the wait, is logged as "Exception: ", runs the stop
// routine and ends through the shutdown.
int32_t runService(const char* inputCommandLine);

// Start-up steps; a failing step sets serviceExitCode and throws a
// std::runtime_error with its failure text.
void QuillmarkStartup(const char* inputCommandLine);
// Waits in steps of 100 ms until the stop routine has run.
void waitForExit();
// Joins the receivers, stops the daemons, joins the watcher; returns the exit code.
int32_t QuillmarkShutdown();
