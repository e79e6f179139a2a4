// Reads the facts that decideOSFlags needs from the running system.
// GetVersionExW lies to programs without the newer compatibility declarations
// (Windows 8.1 and later report 6.2), so kernel32.dll's own version wins.
#include "QuillmarkUtil/os/osVersion.h"

#include <windows.h>

#include <cwchar>
#include <vector>

namespace {

// Overwrites the version numbers with kernel32.dll's product version; any
// failure leaves them as they were.
void preferKernel32Version(OSVersionFacts& facts) {
    wchar_t path[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryW(path, MAX_PATH);
    // Room for "\kernel32.dll" and the terminator within MAX_PATH.
    if (length < 1 || length > 246) return;
    wcscat(path, L"\\kernel32.dll");

    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path, &ignored);
    if (size == 0) return;
    std::vector<unsigned char> block(size);
    if (!GetFileVersionInfoW(path, 0, size, block.data())) return;
    VS_FIXEDFILEINFO* info = nullptr;
    UINT infoLength = 0;
    if (!VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&info), &infoLength)) return;
    if (info == nullptr || infoLength < sizeof(VS_FIXEDFILEINFO)) return;
    applyProductVersion(facts, info->dwProductVersionMS, info->dwProductVersionLS);
}

}  // namespace

uint32_t getOSVersionFlags() {
    SYSTEM_INFO system = {};
    GetNativeSystemInfo(&system);

    OSVERSIONINFOEXW version = {};
    version.dwOSVersionInfoSize = sizeof version;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    if (!GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&version))) return 0;
#pragma GCC diagnostic pop

    OSVersionFacts facts = {};
    facts.major = version.dwMajorVersion;
    facts.minor = version.dwMinorVersion;
    facts.build = version.dwBuildNumber;
    facts.productType = version.wProductType;
    facts.suiteMask = version.wSuiteMask;
    facts.processorArchitecture = system.wProcessorArchitecture;
    preferKernel32Version(facts);
    // Only a 5.2 server needs it; other versions never ask.
    if (facts.major == 5 && facts.minor == 2) facts.serverR2 = GetSystemMetrics(SM_SERVERR2);
    return decideOSFlags(facts);
}
