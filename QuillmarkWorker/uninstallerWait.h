// Waiting for a running NSIS uninstaller, whose processes are "Au_.exe" and
// "Un_A.exe". Windows only.
#pragma once

// While either runs, waits 1000 ms, at most inputMaxWaits times. With
// inputLogFirstWait the first wait is logged as
// "[<instance>] NSIS uninstaller is running, wait".
void waitWhileUninstallerRuns(int inputMaxWaits, bool inputLogFirstWait);
