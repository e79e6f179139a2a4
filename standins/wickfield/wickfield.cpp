// Stand-in of the outside program Wickfield (not a deliverable): appends its
// whole command line as one line to "wickfieldCalls.txt" beside itself and ends.
#include <windows.h>

#include <cstdio>
#include <string>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring record(path);
    record = record.substr(0, record.find_last_of(L'\\')) + L"\\wickfieldCalls.txt";
    FILE* file = _wfopen(record.c_str(), L"ab");
    if (file == nullptr) return 1;
    fprintf(file, "%ls\n", GetCommandLineW());
    fclose(file);
    return 0;
}
