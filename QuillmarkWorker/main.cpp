// Entry point of VelmoraQuillmarkWorker.exe, the windowless command-line
// worker: one switch per run, given by the installation programs or by the
// system's own programs.
#include "QuillmarkWorker/workerRun.h"

#include <windows.h>

int WINAPI WinMain(HINSTANCE inputInstance, HINSTANCE inputPreviousInstance, LPSTR inputCommandLine,
                   int inputShowFlag) {
    // The wide command line keeps paths outside the ANSI code page intact.
    return runWorker(GetCommandLineW());
}
