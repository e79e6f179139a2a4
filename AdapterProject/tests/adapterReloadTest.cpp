// Loading and unloading copies of the adapter as the service does, one copy
// per session, more often than a process has TLS indexes (1,088): each round
// must give back the TLS indexes and handles it took, on every road through
// the library, the exception road of a failing component call included.
#include <windows.h>

#include <string>

#include "AdapterProject/tests/adapterHarness.h"
#include "testsupport/resourceFigures.h"

namespace {

const int warmUpRounds = 20;
const int rounds = 1200;
const int copyNames = 32;  // the service's slots

struct ReloadCase {
    const char* name;
    bool sessionCalls;     // unlock, version and release, as a session makes them
    bool componentCall;    // and a component call between them
    long componentResult;  // the stand-in's HRESULT for it
};

const ReloadCase reloadCases[] = {
    {"LoadOnly", false, false, S_OK},
    {"SessionCalls", true, false, S_OK},
    {"ComponentCall", true, true, S_OK},
    // The adapter raises and catches a C++ exception on this road.
    {"FailingComponentCall", true, true, E_FAIL},
};

class AdapterReloadTest : public ::testing::TestWithParam<ReloadCase> {
protected:
    // One session's life on a fresh copy; the answers of its calls.
    std::string round(int inputRound)
    {
        const ReloadCase& reloadCase = GetParam();
        const std::wstring copy = testProgramFolder() + L"\\copy_" + std::to_wstring(inputRound % copyNames) + L".dll";
        if (!CopyFileW((testProgramFolder() + L"\\VelOrvTokenSignAdapter.dll").c_str(), copy.c_str(), FALSE)) {
            return "<not copied>";
        }
        HMODULE module = LoadLibraryW(copy.c_str());
        if (module == nullptr) {
            DeleteFileW(copy.c_str());
            return "<not loaded>";
        }
        std::string answers;
        auto callMethod =
            reinterpret_cast<CallMethodFunction>(reinterpret_cast<void*>(GetProcAddress(module, "callMethod")));
        if (reloadCase.sessionCalls && callMethod != nullptr) {
            answers += answerText(callMethod("{\"FunctionName\": \"Quillmark_Unlock\", \"QuillmarkFunctionIndex\": "
                                             "\"-2\", \"url\": \"https://www.velmora.example\"}"));
            answers += "|" + answerText(callMethod("{\"FunctionName\": \"Quillmark_GetVersion\", "
                                                   "\"QuillmarkFunctionIndex\": \"-1\"}"));
            if (reloadCase.componentCall) {
                answers += "|" + answerText(callMethod("{\"FunctionName\": \"P11Sign\", \"hStore\": \"1\", "
                                                       "\"strData\": \"data\", \"signcodepage\": \"65001\", "
                                                       "\"iFlags\": \"0\", \"iHashFlag\": \"0\"}"));
            }
            answers += "|" + answerText(callMethod("{\"FunctionName\": \"Quillmark_Release\", "
                                                   "\"QuillmarkFunctionIndex\": \"-3\"}"));
        }
        if (!FreeLibrary(module)) {
            answers += "|<not freed>";
        }
        DeleteFileW(copy.c_str());
        return answers;
    }
};

TEST_P(AdapterReloadTest, EveryRoundGivesBackItsTlsIndexesAndHandles)
{
    const ReloadCase& reloadCase = GetParam();
    StandIn& standIn = StandIn::instance();
    ASSERT_TRUE(standIn.loaded()) << "OrvTokenSign stand-in is not registered in the test prefix";
    standIn.reset();
    standIn.setAnswer(reloadCase.componentResult, 0, L"signature");

    // The first rounds load what stays for the process (the system libraries
    // the adapter imports, COM's apartment set-up).
    const std::string expected = round(0);
    for (int i = 1; i < warmUpRounds; i++) {
        ASSERT_EQ(round(i), expected) << "round " << i;
    }
    if (reloadCase.sessionCalls) {
        ASSERT_EQ(expected.substr(0, 2), "0|") << expected;  // the allowed origin was unlocked
    }
    const int freeIndexes = countFreeTlsIndexes();
    const long handles = countProcessHandles(GetCurrentProcessId());
    ASSERT_GT(handles, 0);

    for (int i = warmUpRounds; i < warmUpRounds + rounds; i++) {
        ASSERT_EQ(round(i), expected) << "round " << i;
    }
    EXPECT_EQ(countFreeTlsIndexes(), freeIndexes);
    EXPECT_EQ(countProcessHandles(GetCurrentProcessId()), handles);
    standIn.reset();
}

INSTANTIATE_TEST_SUITE_P(Reload, AdapterReloadTest, ::testing::ValuesIn(reloadCases),
                         [](const ::testing::TestParamInfo<ReloadCase>& info) { return std::string(info.param.name); });

}  // namespace
