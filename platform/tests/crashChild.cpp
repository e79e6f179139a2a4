// Test helper: installs the crash-dump handler for the folder, prefix and
// maximum given on its command line, then crashes by writing through a null
// pointer. Exit code 2 when the set-up raised, 3 when the write did not fault.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <exception>
#include <string>

#include "platform/crashDumpCallBack.h"
#include "platform/textConversion.h"

int main() {
    // No error box for the crash: the system ends the process.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments == nullptr || count != 4) {
        std::fprintf(stderr, "usage: crashChild <folder> <prefix> <maximum>\n");
        return 2;
    }
    try {
        Orv::OS::Win32::Forensic::InstallCrashDumpHandler(
            arguments[1], Orv::OS::Utility::WideToUtf8(arguments[2]),
            static_cast<std::uint32_t>(std::stoul(arguments[3])));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "set-up failed: %s\n", error.what());
        return 2;
    }
    // Both the pointer and the store are volatile: with only the pointer so,
    // the optimiser proves it can hold nothing but null and drops the store as
    // dead, and the process just returns.
    volatile int* volatile nowhere = nullptr;
    *nowhere = 1;
    std::fprintf(stderr, "the null write did not fault\n");
    return 3;
}
