// The rules from version numbers to the OS flag word, over every release the
// programs know and the versions around them, and the names of the words.
#include "QuillmarkUtil/os/osFlags.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

constexpr uint8_t workstation = osProductWorkstation;
constexpr uint8_t server = 3;  // VER_NT_SERVER
constexpr uint8_t domainController = 2;

struct FlagCase {
    const char* label;
    OSVersionFacts facts;
    uint32_t expected;
};

OSVersionFacts facts(uint32_t major, uint32_t minor, uint32_t build, uint8_t type,
                     uint16_t architecture = osArchitectureAmd64, int serverR2 = 0,
                     uint16_t suite = 0) {
    return OSVersionFacts{major, minor, build, type, suite, architecture, serverR2};
}

const FlagCase flagCases[] = {
    {"XP 32-bit", facts(5, 1, 2600, workstation, osArchitectureIntel), osWindowsXP | os32Bit},
    {"XP x64 workstation on AMD64", facts(5, 2, 3790, workstation), osWindowsXPx64 | os64Bit},
    {"5.2 workstation not on AMD64 falls to the server tests",
     facts(5, 2, 3790, workstation, osArchitectureIa64), osWindowsServer2003 | os64Bit},
    {"Server 2003", facts(5, 2, 3790, server, osArchitectureIntel), osWindowsServer2003 | os32Bit},
    {"Home Server", facts(5, 2, 3790, server, osArchitectureIntel, 1, osSuiteHomeServer),
     osWindowsHomeServer | os32Bit},
    {"Server 2003 R2", facts(5, 2, 3790, server, osArchitectureAmd64, 1), osWindowsServer2003R2 | os64Bit},
    {"Vista", facts(6, 0, 6002, workstation), osWindowsVista | os64Bit},
    {"Server 2008", facts(6, 0, 6002, server), osWindowsServer2008 | os64Bit},
    {"Windows 7 32-bit", facts(6, 1, 7601, workstation, osArchitectureIntel), osWindows7 | os32Bit},
    {"Server 2008 R2 on Itanium", facts(6, 1, 7601, server, osArchitectureIa64), osWindowsServer2008R2 | os64Bit},
    {"Windows 8", facts(6, 2, 9200, workstation), osWindows8 | os64Bit},
    {"Server 2012 as domain controller", facts(6, 2, 9200, domainController), osWindowsServer2012 | os64Bit},
    {"Windows 8.1", facts(6, 3, 9600, workstation), osWindows8_1 | os64Bit},
    {"Server 2012 R2", facts(6, 3, 9600, server), osWindowsServer2012R2 | os64Bit},
    {"Windows 10 last build before 11", facts(10, 0, 21999, workstation), osWindows10 | os64Bit},
    {"Windows 10 32-bit", facts(10, 0, 19045, workstation, osArchitectureIntel), osWindows10 | os32Bit},
    {"Windows 11 first build", facts(10, 0, 22000, workstation), osWindows11 | os64Bit},
    {"Windows 11 later build", facts(10, 0, 26100, workstation), osWindows11 | os64Bit},
    {"Server 2016", facts(10, 0, 14393, server), osWindowsServer2016 | os64Bit},
    {"Server 2019", facts(10, 0, 17763, server), osWindowsServer2016 | os64Bit},
    {"Server 2022 with a Windows 11 sized build", facts(10, 0, 22000, server), osWindowsServer2016 | os64Bit},
    {"Windows 2000", facts(5, 0, 2195, workstation, osArchitectureIntel), 0},
    {"NT 4", facts(4, 0, 1381, workstation, osArchitectureIntel), 0},
    {"6.4 preview", facts(6, 4, 9841, workstation), 0},
    {"10.1", facts(10, 1, 0, workstation), 0},
    {"11.0", facts(11, 0, 0, workstation), 0},
    {"unknown architecture counts as 32-bit", facts(6, 1, 7601, workstation, 5), osWindows7 | os32Bit},
};

TEST(OSFlagsTest, VersionsGiveTheirReleaseAndArchitecture) {
    for (const FlagCase& c : flagCases) {
        EXPECT_EQ(decideOSFlags(c.facts), c.expected) << c.label;
    }
}

TEST(OSFlagsTest, ProductVersionReplacesTheReportedNumbers) {
    // A program without the newer compatibility declarations is told 6.2 on
    // Windows 11; kernel32.dll's product version 10.0.22631.x says otherwise.
    OSVersionFacts lied = facts(6, 2, 9200, workstation);
    EXPECT_EQ(decideOSFlags(lied), osWindows8 | os64Bit);
    applyProductVersion(lied, (10u << 16) | 0u, (22631u << 16) | 4169u);
    EXPECT_EQ(lied.major, 10u);
    EXPECT_EQ(lied.minor, 0u);
    EXPECT_EQ(lied.build, 22631u);
    EXPECT_EQ(decideOSFlags(lied), osWindows11 | os64Bit);
}

struct NameCase {
    uint32_t flags;
    const char* name;
};

const NameCase nameCases[] = {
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
    {osWindows11 | os64Bit, "Windows11"},
    {osWindows7 | os32Bit, "Windows7"},
    {0, "UnknowOS"},
    {os64Bit, "UnknowOS"},
    {os32Bit | os64Bit, "UnknowOS"},
    {osWindows10 | osWindowsVista, "WindowsVista"},  // never produced: the lowest bit names it
    {0x10000, "UnknowOS"},                          // an unassigned bit
};

TEST(OSFlagsTest, NamesFollowTheLowestReleaseBit) {
    for (const NameCase& c : nameCases) {
        char* name = getOSName(c.flags);
        ASSERT_NE(name, nullptr);
        EXPECT_STREQ(name, c.name) << std::hex << c.flags;
        free(name);
    }
}

}  // namespace
