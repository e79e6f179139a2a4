// Stands in for a program that another one starts by name: appends its own
// command line as one line to "recordedCommands.txt" in its folder and ends.
#include "QuillmarkUtil/core/folders.h"
#include "QuillmarkUtil/core/wideText.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main() {
    wchar_t* folder = getModuleDirectory();
    if (!folder) return 1;
    const std::wstring path = std::wstring(folder) + L"\\recordedCommands.txt";
    free(folder);
    FILE* file = _wfopen(path.c_str(), L"ab");
    if (!file) return 1;
    fprintf(file, "%s\n", wideToUtf8(GetCommandLineW()).c_str());
    fclose(file);
    return 0;
}
