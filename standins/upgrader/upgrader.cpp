// Stand-in of the outside upgrader VelmoraQuillmarkUpgrader.exe: it appends its
// arguments as one line to "upgraderCalls.txt" beside itself and ends.
// Not a deliverable.
#include <windows.h>

#include <cstdio>
#include <string>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring record(path);
    record = record.substr(0, record.find_last_of(L'\\')) + L"\\upgraderCalls.txt";

    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    std::wstring line;
    for (int i = 1; arguments != nullptr && i < count; i++) {
        if (i > 1) line += L" ";
        line += arguments[i];
    }
    LocalFree(arguments);

    FILE* file = _wfopen(record.c_str(), L"ab");
    if (file == nullptr) return 1;
    fprintf(file, "%ls\n", line.c_str());
    fclose(file);
    return 0;
}
