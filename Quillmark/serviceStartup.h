// Start-up, wait and shutdown of the signing service, in the order the
// monitor's keeper and the other programs rely on: IPC receivers before the
// session layer, the certificate before the key, the daemons last.
#pragma once
#include <cstdint>
#include <functional>

// Runs the service from start to end and returns its exit code (see
// serviceState.h): runServiceSteps over start-up and the wait.
int32_t runService(const char* inputCommandLine);
// Runs the steps, then the shutdown; returns the exit code. An exception of
// any type that leaves the steps (every failure of start-up among them) is
// logged as "Exception: " with its message, or "unknown" when it carries
// none, and runs the stop routine before the shutdown.
int32_t runServiceSteps(const std::function<void()>& inputSteps);

// Start-up steps; a failing step sets serviceExitCode and throws a
// std::runtime_error with its failure text.
void QuillmarkStartup(const char* inputCommandLine);
// Waits in steps of 100 ms until the stop routine has run.
void waitForExit();
// Joins the receivers, stops the daemons, joins the watcher; returns the exit code.
int32_t QuillmarkShutdown();
