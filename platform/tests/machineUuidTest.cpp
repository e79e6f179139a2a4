// The machine identity: the joined name, the version 5 UUID over UTF-16LE
// bytes (pinned by known answers, since every installed identity depends on
// it), sensitivity to every value, the real values of this machine, stability
// across processes, and failure leaving the output alone.
#include <gtest/gtest.h>
#include <windows.h>
#include <objbase.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "platform/machineUuid.h"
#include "testsupport/logFixture.h"
#include "testsupport/processRunner.h"

namespace {

using namespace Orv::OS::Win32::Com::Wmi;

const MachineValues sample = {"4C4C4544-0042-3510-8052-B4C04F4B4E32", "CN1234567", "0K8WN0", "/CN1296372F0065/",
                              "BFEBFBFF000906EA"};

TEST(MachineIdentityName, JoinsTheFiveValuesWithAmpersands) {
    EXPECT_EQ(MachineIdentityName(sample),
              "4C4C4544-0042-3510-8052-B4C04F4B4E32&CN1234567&0K8WN0&/CN1296372F0065/&BFEBFBFF000906EA");
    EXPECT_EQ(MachineIdentityName({"", "b", "c", "d", "e"}), "&b&c&d&e");
    EXPECT_EQ(MachineIdentityName({"", "", "", "", ""}), "&&&&");
}

// Answers computed apart from this code (SHA-1 over the namespace bytes and
// the name's UTF-16LE bytes). A change here changes every machine's identity.
TEST(MachineUuid, KnownAnswers) {
    struct Case {
        MachineValues values;
        const char* uuid;
    };
    const Case cases[] = {
        {sample, "c2b6f051-6a6b-562b-af0d-05af355bbbbc"},
        {{"", "", "", "", ""}, "d02420ff-691d-55d8-b71e-4221e74d7fe3"},
        {{"Gr\xC3\xBC\xC3\x9F" "e", "b", "c", "d", "e"}, "918b6b7a-fc0f-54f2-a8d4-d943c9a7b0ff"},
    };
    for (const Case& c : cases) EXPECT_EQ(MachineUuidFromValues(c.values), c.uuid) << MachineIdentityName(c.values);
}

TEST(MachineUuid, EveryValueAndItsLetterCaseCounts) {
    const std::string base = MachineUuidFromValues(sample);
    EXPECT_EQ(MachineUuidFromValues(sample), base);
    std::set<std::string> seen = {base};
    for (std::size_t i = 0; i < sample.size(); ++i) {
        MachineValues changed = sample;
        changed[i] += "0";
        MachineValues lowered = sample;
        for (char& c : lowered[i]) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_TRUE(seen.insert(MachineUuidFromValues(changed)).second) << "value " << i;
        if (lowered[i] != sample[i]) {
            EXPECT_TRUE(seen.insert(MachineUuidFromValues(lowered)).second) << "case " << i;
        }
    }
}

const std::regex uuidShape("^[0-9a-f]{8}-[0-9a-f]{4}-5[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");

TEST(MachineUuid, ThisMachineHasAStableIdentity) {
    MachineValues values;
    std::thread([&values] { values = ReadMachineValues(); }).join();
    std::cout << "machine values: " << MachineIdentityName(values) << "\n";
    EXPECT_FALSE(values[0].empty()) << "product UUID";
    EXPECT_FALSE(values[4].empty()) << "processor id";

    std::string identity = "before";
    std::int32_t result = -1;
    std::thread([&] { result = GetMachineUuid(identity); }).join();
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(std::regex_match(identity, uuidShape)) << identity;
    EXPECT_EQ(identity, MachineUuidFromValues(values));

    // The same in two further processes.
    for (int run = 0; run < 2; ++run) {
        const std::wstring file = testProgramFolder() + L"\\uuid" + std::to_wstring(run) + L".txt";
        DeleteFileW(file.c_str());
        ASSERT_EQ(runHelper(L"uuidChild.exe", L"\"" + file + L"\"", 60000), 0);
        std::ifstream answer{std::filesystem::path(file)};
        std::string childResult, childIdentity;
        answer >> childResult >> childIdentity;
        answer.close();
        DeleteFileW(file.c_str());
        EXPECT_EQ(childResult, "0");
        EXPECT_EQ(childIdentity, identity) << "run " << run;
    }
}

TEST(MachineUuid, FailureReturns5001AndLeavesTheOutputAlone) {
    std::string identity = "before";
    std::int32_t result = -1;
    std::thread([&] {
        // A thread already in the other COM mode cannot become an apartment.
        CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        result = GetMachineUuid(identity);
        CoUninitialize();
    }).join();
    EXPECT_EQ(result, 5001);
    EXPECT_EQ(identity, "before");
}

}  // namespace
