// Test helper: computes the machine identity in a process of its own and
// writes "<result> <identity>" to the file named on its command line.
#include <windows.h>
#include <shellapi.h>

#include <fstream>
#include <string>

#include "platform/machineUuid.h"

int main() {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments == nullptr || count != 2) return 2;
    std::string identity;
    const std::int32_t result = Orv::OS::Win32::Com::Wmi::GetMachineUuid(identity);
    std::ofstream(arguments[1]) << result << " " << identity;
    return 0;
}
