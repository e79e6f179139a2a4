// The port probe (Windows): the loopback lines of "netstat -n -a" saved to the
// probe file through the interpreter, then read back. The probe file has a
// fixed name, so probes must not run at the same time.
#include "QuillmarkUtil/core/portProbe.h"
#include "QuillmarkUtil/core/files.h"
#include "QuillmarkUtil/core/process.h"

#include <cstdio>
#include <cstdlib>
#include <string>

bool isPortInUse(int inputPort, bool inputIPv6, const wchar_t* inputProbeFile) {
    if (!inputProbeFile) return false;
    char address[64];
    snprintf(address, sizeof address, inputIPv6 ? "[::1]:%d" : "127.0.0.1:%d", inputPort);
    std::wstring command = inputIPv6 ? L"netstat -n -a | find \"[::1]\" > " : L"netstat -n -a | find \"127.0.0.1\" > ";
    // Quoted: the data folder may hold blanks.
    command += L"\"";
    command += inputProbeFile;
    command += L"\"";
    if (hideWaitCommand(command.c_str(), true) != 0) return false;
    char* text = readTextFile(inputProbeFile);
    if (!text) return false;
    bool inUse = probeTextShowsAddress(text, address);
    free(text);
    return inUse;
}
