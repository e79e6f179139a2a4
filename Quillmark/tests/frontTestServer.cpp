// The HTTPS front as the service runs it, with the test dispatcher in place of
// the session layer: httpsFrontTest.py starts it under Wine and talks to it.
//   frontTestServer <port> <port> <port>
// Logs at level 5 into logs\ beside it, serves with "data.dat" beside it and
// the program's own key, writes "ready.txt" (the number of daemons started)
// once it serves, and stops when a file "stop" appears (or after 5 minutes).
#include "Quillmark/daemonTable.h"
#include "Quillmark/httpsFrontStart.h"
#include "Quillmark/portList.h"
#include "QuillmarkUtil/core/files.h"
#include "QuillmarkUtil/core/log.h"

#include <windows.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

std::wstring folderOfProgram() {
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder = path;
    return folder.substr(0, folder.find_last_of(L'\\'));
}

void writeFile(const std::wstring& path, const std::string& text) {
    std::ofstream out(path.c_str(), std::ios::binary | std::ios::trunc);
    out << text;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        fprintf(stderr, "usage: frontTestServer <port> <port> <port>\n");
        return 3;
    }
    const std::wstring folder = folderOfProgram();
    CreateDirectoryW((folder + L"\\logs").c_str(), nullptr);
    DeleteFileW((folder + L"\\stop").c_str());
    DeleteFileW((folder + L"\\ready.txt").c_str());
    std::string narrowFolder;
    for (wchar_t c : folder) narrowFolder += static_cast<char>(c);
    writeFile(folder + L"\\VelmoraQuillmark.ini",
              "[VelmoraQuillmark]\nLog Level=5\nLog File=" + narrowFolder + "\\logs\\front.log\n");
    setLog("VelmoraQuillmark");

    char ports[64];
    snprintf(ports, sizeof ports, "port=%s %s %s", argv[1], argv[2], argv[3]);
    readPortList(ports);

    const std::pair<std::string, bool> cert = QuillmarkParseCert((folder + L"\\data.dat").c_str());
    if (!cert.second) return 2;
    const int started = startHttpsFront(cert.first.c_str(), (folder + L"\\probe.txt").c_str());
    writeFile(folder + L"\\ready.txt", std::to_string(started) + "\n");
    if (started <= 0) return 1;

    const std::wstring stopFile = folder + L"\\stop";
    for (int waited = 0; waited < 3000 && GetFileAttributesW(stopFile.c_str()) == INVALID_FILE_ATTRIBUTES; ++waited)
        Sleep(100);
    stopDaemons();
    return 0;
}
