// The machine-wide mutex "Global\OrvLog" that keeps log lines of all
// processes whole (Windows).
#pragma once
#include <windows.h>

// Opens the mutex, or creates it when it does not exist yet; NULL when
// neither works (lines are then written without mutual exclusion).
HANDLE openLogMutex();
