// "-uninstalldetect <uninstaller path> <second word>": run by the uninstaller.
// Once the NSIS uninstaller processes have ended, libraries left in folders
// below the worker mean the system is still installed (the monitor is asked
// to start); none left means it was removed (the uninstaller runs silently and
// the data folder's libraries are deleted). Windows only; main thread.
#pragma once
#include <string>
#include <vector>

// Exit code of a run whose parameters are not exactly two.
const int uninstallParameterError = 61005;

// The parameters in the text after the switch: leading blanks dropped, split at
// blanks (no piece dropped, however many), and each piece without ".exe" joined again, blanks restored, with the pieces up
// to the next one that contains ".exe". Empty parameters (from extra blanks)
// are dropped.
std::vector<std::string> splitUninstallParameters(const std::string& inputText);

// The task for the whole command line: 0, or uninstallParameterError when the
// run must end at once without deleting the worker.
int detectUninstall(const char* inputCommandLine);
