// Version numbers to the OS flag word, and the flag word to a name.
#include "QuillmarkUtil/os/osFlags.h"
#include "QuillmarkUtil/core/textTools.h"

namespace {

struct ReleaseName {
    uint32_t flag;
    const char* name;
};

// In bit order, so the first match is the lowest bit set.
const ReleaseName releaseNames[] = {
    {osWindowsXP, "WindowsXP"},
    {osWindowsXPx64, "WindowsXPx64"},
    {osWindowsServer2003, "WindowsServer2003"},
    {osWindowsHomeServer, "WindowsHomeServer"},
    {osWindowsServer2003R2, "WindowsServer2003R2"},
    {osWindowsVista, "WindowsVista"},
    {osWindowsServer2008, "WindowsServer2008"},
    {osWindowsServer2008R2, "WindowsServer2008R2"},
    {osWindows7, "Windows7"},
    {osWindowsServer2012, "WindowsServer2012"},
    {osWindows8, "Windows8"},
    {osWindowsServer2012R2, "WindowsServer2012R2"},
    {osWindows8_1, "Windows8.1"},
    {osWindowsServer2016, "WindowsServer2016"},
    {osWindows10, "Windows10"},
    {osWindows11, "Windows11"},
};

uint32_t releaseOf(const OSVersionFacts& facts) {
    const bool workstation = facts.productType == osProductWorkstation;
    if (facts.major == 5) {
        if (facts.minor == 1) return osWindowsXP;
        if (facts.minor == 2) {
            if (workstation && facts.processorArchitecture == osArchitectureAmd64) return osWindowsXPx64;
            if (facts.serverR2 == 0) return osWindowsServer2003;
            if (facts.suiteMask & osSuiteHomeServer) return osWindowsHomeServer;
            return osWindowsServer2003R2;
        }
        return 0;
    }
    if (facts.major == 6) {
        switch (facts.minor) {
        case 0: return workstation ? osWindowsVista : osWindowsServer2008;
        case 1: return workstation ? osWindows7 : osWindowsServer2008R2;
        case 2: return workstation ? osWindows8 : osWindowsServer2012;
        case 3: return workstation ? osWindows8_1 : osWindowsServer2012R2;
        default: return 0;
        }
    }
    if (facts.major == 10 && facts.minor == 0) {
        if (!workstation) return osWindowsServer2016;
        return facts.build < 22000 ? osWindows10 : osWindows11;
    }
    return 0;
}

}  // namespace

uint32_t decideOSFlags(const OSVersionFacts& inputFacts) {
    const uint32_t release = releaseOf(inputFacts);
    if (release == 0) return 0;
    const bool wide = inputFacts.processorArchitecture == osArchitectureAmd64 ||
                      inputFacts.processorArchitecture == osArchitectureIa64;
    return release | (wide ? os64Bit : os32Bit);
}

void applyProductVersion(OSVersionFacts& inputFacts, uint32_t inputVersionMS, uint32_t inputVersionLS) {
    inputFacts.major = inputVersionMS >> 16;
    inputFacts.minor = inputVersionMS & 0xFFFF;
    inputFacts.build = inputVersionLS >> 16;
}

char* getOSName(uint32_t inputFlags) {
    for (const ReleaseName& release : releaseNames) {
        if (inputFlags & release.flag) return dupString(release.name);
    }
    return dupString("UnknowOS");
}
