// Entry point of VelmoraQuillmarkMonitor.exe, the tray monitor: one per user
// and session, no arguments.
#include "QuillmarkMonitor/monitorStartup.h"

#include <windows.h>

int WINAPI WinMain(HINSTANCE inputInstance, HINSTANCE inputPreviousInstance, LPSTR inputCommandLine,
                   int inputShowFlag) {
    return runMonitor(inputInstance);
}
