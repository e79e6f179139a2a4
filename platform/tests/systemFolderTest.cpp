// GetSystemFolder: the 32-bit system folder under WOW64, the system folder
// otherwise. This Wine prefix is a 32-bit Windows, so the WOW64 branch is shown
// with stand-ins for the two system calls; the real lookup is checked against
// the system's own answers.
#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>

#include <cstring>
#include <cwchar>
#include <stdexcept>
#include <string>

#include "platform/systemFolder.h"

namespace {

namespace Detail = Orv::OS::Utility::Detail;

// What the stand-ins answer; the folder text tells which folder was asked for.
struct Scenario {
    BOOL wow64Call = TRUE;
    DWORD wow64Error = 0;
    BOOL isWow64 = FALSE;
    HRESULT lookupResult = S_OK;
};
Scenario scenario;

BOOL WINAPI fakeIsWow64Process(HANDLE, PBOOL outIsWow64) {
    if (!scenario.wow64Call) {
        SetLastError(scenario.wow64Error);
        return FALSE;
    }
    *outIsWow64 = scenario.isWow64;
    return TRUE;
}

HRESULT WINAPI fakeGetKnownFolderPath(REFKNOWNFOLDERID inputId, DWORD, HANDLE, PWSTR* outPath) {
    if (FAILED(scenario.lookupResult)) {
        *outPath = nullptr;
        return scenario.lookupResult;
    }
    const wchar_t* text = IsEqualGUID(inputId, FOLDERID_SystemX86) ? L"C:\\Windows\\SysWOW64"
                          : IsEqualGUID(inputId, FOLDERID_System)  ? L"C:\\Windows\\System32"
                                                                    : L"C:\\unexpected";
    std::size_t bytes = (std::wcslen(text) + 1) * sizeof(wchar_t);
    *outPath = static_cast<PWSTR>(CoTaskMemAlloc(bytes));
    std::memcpy(*outPath, text, bytes);
    return S_OK;
}

const Detail::SystemFolderCalls fakeCalls{&fakeIsWow64Process, &fakeGetKnownFolderPath};

struct Case {
    const char* name;
    Scenario given;
    const wchar_t* folder;   // expected result, or nullptr when it raises
    const char* message;     // expected error
};

class SystemFolderChoice : public testing::TestWithParam<Case> {};

TEST_P(SystemFolderChoice, PicksTheFolderOrRaises) {
    const Case& c = GetParam();
    scenario = c.given;
    if (c.folder != nullptr) {
        EXPECT_EQ(Detail::GetSystemFolder(fakeCalls).wstring(), c.folder);
        return;
    }
    try {
        Detail::GetSystemFolder(fakeCalls);
        FAIL() << "no error raised";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), c.message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SystemFolderChoice,
    testing::Values(
        Case{"wow64", {TRUE, 0, TRUE, S_OK}, L"C:\\Windows\\SysWOW64", nullptr},
        Case{"native32", {TRUE, 0, FALSE, S_OK}, L"C:\\Windows\\System32", nullptr},
        Case{"wow64QueryFails", {FALSE, ERROR_ACCESS_DENIED, FALSE, S_OK}, nullptr,
             "Failed to call IsWow64Process. Error code = 5"},
        Case{"lookupFails", {TRUE, 0, TRUE, E_ACCESSDENIED}, nullptr,
             "Failed to get system known folder. ID = 4, Error Code = 0x80070005"}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The real lookup, checked against the system's own folder of this process's
// bitness.
TEST(SystemFolder, MatchesTheSystemFolderOfThisProcess) {
    BOOL isWow64 = FALSE;
    ASSERT_TRUE(IsWow64Process(GetCurrentProcess(), &isWow64));
    wchar_t expected[MAX_PATH] = {};
    UINT length = isWow64 ? GetSystemWow64DirectoryW(expected, MAX_PATH) : GetSystemDirectoryW(expected, MAX_PATH);
    ASSERT_GT(length, 0u);
    EXPECT_EQ(_wcsicmp(Orv::OS::Utility::GetSystemFolder().c_str(), expected), 0)
        << "wow64 " << isWow64;
}

}  // namespace
