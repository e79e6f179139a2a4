// The OS flag word and the rules that turn version numbers into it.
// Platform-free: the Windows reads that feed it live in osVersion.cpp, so the
// rules can be checked against any version, not only the one a machine runs.
#pragma once
#include <cstdint>

// At most one release bit, plus one architecture bit when a release was
// recognised; 0 when it was not.
enum OSFlag : uint32_t {
    osWindowsXP = 0x1,
    osWindowsXPx64 = 0x2,
    osWindowsServer2003 = 0x4,
    osWindowsHomeServer = 0x8,
    osWindowsServer2003R2 = 0x10,
    osWindowsVista = 0x20,
    osWindowsServer2008 = 0x40,
    osWindowsServer2008R2 = 0x80,
    osWindows7 = 0x100,
    osWindowsServer2012 = 0x200,
    osWindows8 = 0x400,
    osWindowsServer2012R2 = 0x800,
    osWindows8_1 = 0x1000,
    osWindowsServer2016 = 0x2000,
    osWindows10 = 0x4000,
    osWindows11 = 0x8000,
    os32Bit = 0x100000,
    os64Bit = 0x200000,
};

// Values of the Windows structures, kept as plain numbers.
enum : uint16_t {
    osArchitectureIntel = 0,   // PROCESSOR_ARCHITECTURE_INTEL
    osArchitectureIa64 = 6,    // PROCESSOR_ARCHITECTURE_IA64
    osArchitectureAmd64 = 9,   // PROCESSOR_ARCHITECTURE_AMD64
};
enum : uint8_t { osProductWorkstation = 1 };   // VER_NT_WORKSTATION
enum : uint16_t { osSuiteHomeServer = 0x8000 };  // VER_SUITE_WH_SERVER

// What the rules look at. serverR2 is GetSystemMetrics(SM_SERVERR2); it is only
// consulted for 5.2 servers, so a reader may leave it 0 for other versions.
struct OSVersionFacts {
    uint32_t major;
    uint32_t minor;
    uint32_t build;
    uint8_t productType;
    uint16_t suiteMask;
    uint16_t processorArchitecture;
    int serverR2;
};

uint32_t decideOSFlags(const OSVersionFacts& inputFacts);

// Replaces major, minor and build by those of a file's product version
// (VS_FIXEDFILEINFO dwProductVersionMS and dwProductVersionLS).
void applyProductVersion(OSVersionFacts& inputFacts, uint32_t inputVersionMS, uint32_t inputVersionLS);

// New heap text with the name of the lowest release bit, or "UnknowOS";
// NULL only when no memory is left. The caller frees it.
char* getOSName(uint32_t inputFlags);
