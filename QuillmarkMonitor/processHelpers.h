// Finding and ending the system's own programs by executable name. Shared by
// the tray monitor and the worker. No state between calls; any thread.
#pragma once

// True when a process of that executable name runs (case ignored): first by
// the module names of the processes that can be opened, then by a snapshot.
bool isProcessRunning(const wchar_t* processName);

// The monitor's form: ends the signing service "VelmoraQuillmark.exe".
// The worker's form: ends exeName, which is also the IPC channel it is asked on.
// Suicide instruction, TerminateProcess (exit 9) of every exact-case match, then
// "taskkill"; 1 when no process of that name is left, 0 otherwise.
int killProcess();
int killProcess(const char* exeName);
