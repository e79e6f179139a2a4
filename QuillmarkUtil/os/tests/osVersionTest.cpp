// getOSVersionFlags on the running system. Wine reports one version only, so
// this checks the wiring; the rules themselves are covered by osFlagsTest.
// Under Wine GetVersionExW says 6.1 (Windows 7) while kernel32.dll's version
// resource says 10.0: the word must follow kernel32.dll.
#include "QuillmarkUtil/os/osVersion.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <bitset>
#include <cstdlib>
#include <vector>

namespace {

bool kernel32ProductVersion(uint32_t& ms, uint32_t& ls) {
    wchar_t path[MAX_PATH];
    GetSystemDirectoryW(path, MAX_PATH);
    wcscat(path, L"\\kernel32.dll");
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path, &ignored);
    if (size == 0) return false;
    std::vector<unsigned char> block(size);
    VS_FIXEDFILEINFO* info = nullptr;
    UINT length = 0;
    if (!GetFileVersionInfoW(path, 0, size, block.data()) ||
        !VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&info), &length))
        return false;
    ms = info->dwProductVersionMS;
    ls = info->dwProductVersionLS;
    return true;
}

TEST(OSVersionTest, RunningSystemGivesOneReleaseAndTheNativeArchitecture) {
    const uint32_t flags = getOSVersionFlags();
    ASSERT_NE(flags, 0u) << "the test system should be a known release";
    EXPECT_EQ(std::bitset<32>(flags & 0xFFFF).count(), 1u);

    SYSTEM_INFO system = {};
    GetNativeSystemInfo(&system);
    const bool wide = system.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_AMD64 ||
                      system.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_IA64;
    EXPECT_EQ(flags & (os32Bit | os64Bit), wide ? uint32_t(os64Bit) : uint32_t(os32Bit));

    char* name = getOSName(flags);
    ASSERT_NE(name, nullptr);
    EXPECT_STRNE(name, "UnknowOS");
    free(name);
}

TEST(OSVersionTest, Kernel32VersionWinsOverTheReportedOne) {
    uint32_t ms = 0, ls = 0;
    ASSERT_TRUE(kernel32ProductVersion(ms, ls));
    OSVERSIONINFOEXW reported = {};
    reported.dwOSVersionInfoSize = sizeof reported;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    ASSERT_TRUE(GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&reported)));
#pragma GCC diagnostic pop

    SYSTEM_INFO system = {};
    GetNativeSystemInfo(&system);
    OSVersionFacts fromFile = {reported.dwMajorVersion, reported.dwMinorVersion, reported.dwBuildNumber,
                               reported.wProductType, reported.wSuiteMask, system.wProcessorArchitecture, 0};
    applyProductVersion(fromFile, ms, ls);
    EXPECT_EQ(getOSVersionFlags(), decideOSFlags(fromFile));

    if (reported.dwMajorVersion != fromFile.major || reported.dwMinorVersion != fromFile.minor) {
        OSVersionFacts asReported = fromFile;
        asReported.major = reported.dwMajorVersion;
        asReported.minor = reported.dwMinorVersion;
        asReported.build = reported.dwBuildNumber;
        EXPECT_NE(getOSVersionFlags(), decideOSFlags(asReported))
            << "the reported version must not decide while kernel32.dll can be read";
    }
}

}  // namespace
