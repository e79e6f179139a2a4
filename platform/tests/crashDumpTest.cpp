// Crash dumps on the real crash road: a helper process installs the handler
// with a dump folder of this test and crashes; the test then checks what the
// folder holds. Also a dump written without exception information.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/crashDumpCallBack.h"
#include "testsupport/logFixture.h"
#include "testsupport/processRunner.h"

namespace {

namespace fs = std::filesystem;

const std::string prefix = "VelmoraQuillmark";

// Entries that look like dumps but are not ones: never counted, never removed.
const std::vector<std::string> lookAlikeFiles = {
    "VelmoraQuillmark171600000.dmp",    // nine digits
    "VelmoraQuillmark17160000001.dmp",  // eleven digits
    "VelmoraQuillmark1716000000.DMP",   // extension in capitals
    "velmoraquillmark1715999998.dmp",   // prefix in other letter case
    "OtherPrefix1716000001.dmp",
    "sub\\VelmoraQuillmark1715000000.dmp",  // not directly in the folder
};
const std::string lookAlikeFolder = "VelmoraQuillmark1715999999.dmp";

std::vector<char> readBytes(const fs::path& inputPath) {
    std::ifstream file(inputPath, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::uint32_t wordAt(const std::vector<char>& inputBytes, std::size_t inputOffset) {
    std::uint32_t value = 0;
    if (inputOffset + 4 <= inputBytes.size()) std::memcpy(&value, inputBytes.data() + inputOffset, 4);
    return value;
}

// The exception code recorded in a minidump, 0 when it has no exception
// stream; -1 when the file is no minidump.
std::int64_t dumpedExceptionCode(const fs::path& inputPath) {
    const std::vector<char> bytes = readBytes(inputPath);
    if (bytes.size() < 32 || std::string(bytes.data(), 4) != "MDMP") return -1;
    const std::uint32_t streams = wordAt(bytes, 8);
    const std::uint32_t directory = wordAt(bytes, 12);
    for (std::uint32_t i = 0; i < streams; ++i) {
        const std::size_t entry = directory + i * 12u;
        if (wordAt(bytes, entry) == 6 /* ExceptionStream */) return wordAt(bytes, wordAt(bytes, entry + 8) + 8);
    }
    return 0;
}

// Names of the dumps directly in the folder, split into the fixture's older
// ones and those written since.
struct FolderDumps {
    std::set<std::string> older;
    std::vector<std::string> fresh;
};

FolderDumps dumpsIn(const fs::path& inputFolder, const std::set<std::string>& inputOlder) {
    FolderDumps found;
    for (const fs::directory_entry& entry : fs::directory_iterator(inputFolder)) {
        const std::string name = entry.path().filename().u8string();
        const bool shaped = entry.is_regular_file() && name.size() == prefix.size() + 14 &&
                            name.compare(0, prefix.size(), prefix) == 0 &&
                            name.compare(name.size() - 4, 4, ".dmp") == 0 &&
                            std::all_of(name.begin() + prefix.size(), name.end() - 4,
                                        [](unsigned char c) { return std::isdigit(c) != 0; });
        if (!shaped) continue;
        if (inputOlder.count(name) != 0) {
            found.older.insert(name);
        } else {
            found.fresh.push_back(name);
        }
    }
    return found;
}

void writeFile(const fs::path& inputPath) {
    fs::create_directories(inputPath.parent_path());
    std::ofstream(inputPath) << "old dump";
}

class DumpFolder : public testing::Test {
protected:
    void SetUp() override {
        std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');  // parameterised names carry a "/"
        folder = fs::path(testProgramFolder()) / ("dumps-" + name);
        fs::remove_all(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    std::set<std::string> makeOlderDumps(const std::vector<int>& inputNumbers) {
        std::set<std::string> names;
        for (int number : inputNumbers) {
            const std::string name = prefix + std::to_string(1716000000 + number) + ".dmp";
            writeFile(folder / name);
            names.insert(name);
        }
        return names;
    }

    void makeLookAlikes() {
        for (const std::string& name : lookAlikeFiles) writeFile(folder / fs::u8path(name));
        fs::create_directories(folder / lookAlikeFolder);
    }

    void expectLookAlikesKept() {
        for (const std::string& name : lookAlikeFiles) EXPECT_TRUE(fs::is_regular_file(folder / fs::u8path(name))) << name;
        EXPECT_TRUE(fs::is_directory(folder / lookAlikeFolder));
    }

    // Runs the crashing helper; returns its exit code as the system gave it.
    DWORD crashChild(std::uint32_t inputMaximum) {
        const std::wstring arguments = L"\"" + folder.wstring() + L"\" " + std::wstring(prefix.begin(), prefix.end()) +
                                       L" " + std::to_wstring(inputMaximum);
        return static_cast<DWORD>(runHelper(L"crashChild.exe", arguments, 60000));
    }

    fs::path folder;
};

struct RetentionCase {
    const char* name;
    std::vector<int> older;  // numbers of the older dumps (1716000000 + n)
    std::uint32_t maximum;
    std::vector<int> kept;   // those left beside the new dump
};

class CrashRetention : public DumpFolder, public testing::WithParamInterface<RetentionCase> {};

TEST_P(CrashRetention, KeepsTheNewestAndWritesTheDump) {
    const RetentionCase& c = GetParam();
    const std::set<std::string> older = makeOlderDumps(c.older);
    makeLookAlikes();

    const std::time_t before = std::time(nullptr);
    EXPECT_EQ(crashChild(c.maximum), static_cast<DWORD>(EXCEPTION_ACCESS_VIOLATION));
    const std::time_t after = std::time(nullptr);

    const FolderDumps dumps = dumpsIn(folder, older);
    std::set<std::string> expectedKept;
    for (int number : c.kept) expectedKept.insert(prefix + std::to_string(1716000000 + number) + ".dmp");
    EXPECT_EQ(dumps.older, expectedKept);
    ASSERT_EQ(dumps.fresh.size(), 1u);
    const std::string& fresh = dumps.fresh.front();
    const long long seconds = std::stoll(fresh.substr(prefix.size(), 10));
    EXPECT_GE(seconds, static_cast<long long>(before));
    EXPECT_LE(seconds, static_cast<long long>(after));
    EXPECT_EQ(dumpedExceptionCode(folder / fresh), static_cast<std::int64_t>(EXCEPTION_ACCESS_VIOLATION));
    expectLookAlikesKept();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CrashRetention,
    testing::Values(RetentionCase{"fiveOlderMaximumThree", {1, 2, 3, 4, 5}, 3, {4, 5}},
                    RetentionCase{"twoOlderMaximumThree", {1, 2}, 3, {1, 2}},
                    RetentionCase{"threeOlderMaximumThree", {3, 1, 2}, 3, {2, 3}},
                    RetentionCase{"noOlderMaximumThree", {}, 3, {}},
                    RetentionCase{"threeOlderMaximumOne", {1, 2, 3}, 1, {}},
                    RetentionCase{"twoOlderMaximumZero", {1, 2}, 0, {}}),
    [](const testing::TestParamInfo<RetentionCase>& info) { return std::string(info.param.name); });

TEST_F(DumpFolder, MissingFolderGetsNoDumpAndIsNotCreated) {
    EXPECT_EQ(crashChild(3), static_cast<DWORD>(EXCEPTION_ACCESS_VIOLATION));
    EXPECT_FALSE(fs::exists(folder));
}

// The oldest dump cannot be removed: two retries 2 seconds apart, then the
// attempt ends without a dump and leaves every file in place.
TEST_F(DumpFolder, UnremovableOldDumpEndsTheAttemptWithoutDump) {
    const std::set<std::string> older = makeOlderDumps({1, 2, 3, 4, 5});
    HANDLE held = CreateFileW((folder / (prefix + "1716000001.dmp")).c_str(), GENERIC_READ, 0, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);

    const ULONGLONG start = GetTickCount64();
    EXPECT_EQ(crashChild(3), static_cast<DWORD>(EXCEPTION_ACCESS_VIOLATION));
    const ULONGLONG elapsed = GetTickCount64() - start;
    CloseHandle(held);

    const FolderDumps dumps = dumpsIn(folder, older);
    EXPECT_EQ(dumps.older, older);
    EXPECT_TRUE(dumps.fresh.empty());
    EXPECT_GE(elapsed, 3500u) << "the two waits of 2 seconds";
}

// Null exception pointers: the dump is written without exception information.
TEST_F(DumpFolder, NullPointersGiveADumpWithoutException) {
    fs::create_directories(folder);
    Orv::OS::Win32::Forensic::CrashDumpCallBack callBack(folder, prefix, 3);
    callBack.Invoke(nullptr);
    const FolderDumps dumps = dumpsIn(folder, {});
    ASSERT_EQ(dumps.fresh.size(), 1u);
    EXPECT_EQ(dumpedExceptionCode(folder / dumps.fresh.front()), 0);
}

// The dump writer finds this process known to the symbol handler, so a crash
// writes at once; the callback gives the handler back when it goes.
TEST(CrashDumpSymbols, TheHandlerIsPreparedWhileTheCallBackLives) {
    HMODULE dbghelp = LoadLibraryW(L"dbghelp.dll");
    ASSERT_NE(dbghelp, nullptr);
    using SearchPathFunction = BOOL(WINAPI*)(HANDLE, PSTR, DWORD);
    auto searchPath = reinterpret_cast<SearchPathFunction>(
        reinterpret_cast<void*>(GetProcAddress(dbghelp, "SymGetSearchPath")));
    ASSERT_NE(searchPath, nullptr);
    char path[MAX_PATH];
    const auto processKnown = [&] { return searchPath(GetCurrentProcess(), path, sizeof path) != FALSE; };

    EXPECT_FALSE(processKnown());
    {
        Orv::OS::Win32::Forensic::CrashDumpCallBack callBack(fs::path(testProgramFolder()), prefix, 3);
        EXPECT_TRUE(processKnown());
    }
    EXPECT_FALSE(processKnown());
    FreeLibrary(dbghelp);
}

}  // namespace
