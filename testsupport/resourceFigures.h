// What a process holds, read the way a monitoring tool reads it: for the tests
// and tools that check that repeated work gives back what it takes.
#pragma once
#include <windows.h>

// The handles the process holds: GetProcessHandleCount, or, where that
// answers 0 (Wine), the process's entries in the system's handle list
// (NtQuerySystemInformation); -1 when neither can be read.
long countProcessHandles(DWORD inputProcessId);
// How many TLS indexes the calling process can still allocate (all are taken
// and given back again).
int countFreeTlsIndexes();
