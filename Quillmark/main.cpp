// Entry point of VelmoraQuillmark.exe, the signing service: a windowless
// program that the tray monitor's keeper starts with its start counter.
#include "Quillmark/serviceStartup.h"

#include <windows.h>

int WINAPI WinMain(HINSTANCE inputInstance, HINSTANCE inputPreviousInstance, LPSTR inputCommandLine,
                   int inputShowFlag) {
    return runService(inputCommandLine);
}
