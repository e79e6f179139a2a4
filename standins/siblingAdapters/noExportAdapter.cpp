// Stand-in of a library installed under an adapter's name that exports
// neither adapter entry point. Not a deliverable.
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
