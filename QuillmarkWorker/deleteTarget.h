// "-delete <path>": run by the installation programs to delete one file or
// folder and then the folders above it while they are empty. Windows only;
// main thread.
#pragma once
#include <string>

enum class DeleteMode {
    file,             // the last of '.', '\' or '/' in the path is a '.'
    folder,           // it is a '\' or '/'
    fileWithoutMode,  // the path has none of them
};

DeleteMode deleteModeOf(const std::wstring& inputPath);

// The task for the whole command line; always 0 (the run goes on to delete
// the worker itself).
int deleteTarget(const char* inputCommandLine);
