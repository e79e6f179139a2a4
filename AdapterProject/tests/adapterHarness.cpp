// Test harness of the adapter (see adapterHarness.h).
#include "AdapterProject/tests/adapterHarness.h"

#include <cstdlib>

#include "AdapterProject/orvTokenSignInterface.h"
#include "AdapterProject/tests/bstrFreeWatch.h"
#include "QuillmarkUtil/json/jsonMap.h"

namespace {

// GetProcAddress as the typed function the export is.
template <typename Function>
Function exportOf(HMODULE inputModule, const char* inputName)
{
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(inputModule, inputName)));
}

}  // namespace

StandIn& StandIn::instance()
{
    static StandIn standIn;
    return standIn;
}

StandIn::StandIn()
{
    wchar_t path[MAX_PATH] = {};
    DWORD size = sizeof(path);
    if (RegGetValueW(HKEY_CLASSES_ROOT, L"CLSID\\" ORV_TOKEN_SIGN_CLSID_TEXT L"\\InprocServer32", nullptr,
                     RRF_RT_REG_SZ, nullptr, path, &size) != ERROR_SUCCESS) {
        return;
    }
    path_ = path;
    module_ = LoadLibraryW(path);
    if (module_ == nullptr) {
        return;
    }
    reset_ = exportOf<OrvStandInResetFunction>(module_, "OrvStandIn_Reset");
    setAnswer_ = exportOf<OrvStandInSetAnswerFunction>(module_, "OrvStandIn_SetAnswer");
    setFailure_ = exportOf<OrvStandInSetFailureFunction>(module_, "OrvStandIn_SetFailure");
    callCount_ = exportOf<OrvStandInCallCountFunction>(module_, "OrvStandIn_CallCount");
    getCall_ = exportOf<OrvStandInGetCallFunction>(module_, "OrvStandIn_GetCall");
    getCounters_ = exportOf<OrvStandInGetCountersFunction>(module_, "OrvStandIn_GetCounters");
    if (!reset_ || !setAnswer_ || !setFailure_ || !callCount_ || !getCall_ || !getCounters_) {
        module_ = nullptr;
    }
}

std::vector<OrvStandInCall> StandIn::calls() const
{
    std::vector<OrvStandInCall> calls(callCount_());
    for (size_t i = 0; i < calls.size(); ++i) {
        getCall_(static_cast<int>(i), &calls[i]);
    }
    return calls;
}

OrvStandInCounters StandIn::counters() const
{
    OrvStandInCounters counters = {};
    getCounters_(&counters);
    return counters;
}

LoadedAdapter::LoadedAdapter()
{
    module = LoadLibraryW((testProgramFolder() + L"\\VelOrvTokenSignAdapter.dll").c_str());
    if (module == nullptr) {
        return;
    }
    callJsonMapMethod = exportOf<CallJsonMapMethodFunction>(module, "callJsonMapMethod");
    callMethod = exportOf<CallMethodFunction>(module, "callMethod");
    freesWatched = watchBstrFrees(module);
    clearFreedBstrs();
}

LoadedAdapter::~LoadedAdapter()
{
    if (module != nullptr) {
        FreeLibrary(module);
    }
}

std::string LoadedAdapter::call(const char* inputFunctionName, const Pairs& inputPairs)
{
    QuillmarkJsonMap* map = makeJsonMap(inputPairs);
    std::string answer = answerText(callJsonMapMethod(map, inputFunctionName));
    freeJsonMap(&map);
    return answer;
}

std::string LoadedAdapter::callJson(const char* inputJson)
{
    return answerText(callMethod(inputJson));
}

std::string LoadedAdapter::unlock(const char* inputOrigin)
{
    return call("Quillmark_Unlock", {{"functionname", "Quillmark_Unlock"},
                                     {"url", inputOrigin},
                                     {"AdapterJsonKeyCheck", "true"},
                                     {"QuillmarkFunctionIndex", "-2"}});
}

QuillmarkJsonMap* makeJsonMap(const Pairs& inputPairs)
{
    auto* map = static_cast<QuillmarkJsonMap*>(calloc(1, sizeof(QuillmarkJsonMap)));
    for (const auto& pair : inputPairs) {
        setJsonValue(map, pair.first.c_str(), pair.second.c_str());
    }
    return map;
}

std::string answerText(const char* inputAnswer)
{
    return inputAnswer != nullptr ? std::string(inputAnswer) : std::string("<null>");
}

std::string utf8Of(const std::wstring& inputText)
{
    int size = WideCharToMultiByte(CP_UTF8, 0, inputText.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string text(size > 0 ? size - 1 : 0, '\0');
    if (size > 1) {
        WideCharToMultiByte(CP_UTF8, 0, inputText.c_str(), -1, &text[0], size, nullptr, nullptr);
    }
    return text;
}

void AdapterTest::SetUp()
{
    ASSERT_TRUE(standIn_.loaded()) << "OrvTokenSign stand-in is not registered in the test prefix";
    standIn_.reset();
    adapter_.reset(new LoadedAdapter());
    ASSERT_NE(adapter_->module, nullptr) << "VelOrvTokenSignAdapter.dll did not load";
    ASSERT_NE(adapter_->callJsonMapMethod, nullptr);
    ASSERT_NE(adapter_->callMethod, nullptr);
    ASSERT_TRUE(adapter_->freesWatched);
}

void AdapterTest::reloadAdapter()
{
    adapter_.reset();
    adapter_.reset(new LoadedAdapter());
    ASSERT_NE(adapter_->module, nullptr);
    ASSERT_TRUE(adapter_->freesWatched);
}

void AdapterTest::TearDown()
{
    adapter_.reset();
}

OrvStandInCall AdapterTest::lastCall()
{
    std::vector<OrvStandInCall> calls = standIn_.calls();
    EXPECT_FALSE(calls.empty());
    return calls.empty() ? OrvStandInCall{} : calls.back();
}

std::vector<std::string> AdapterTest::logged(const std::string& inputText) const
{
    std::vector<std::string> messages;
    for (const std::string& line : log_.linesContaining(inputText)) {
        messages.push_back(LogFixture::messageOf(line));
    }
    return messages;
}
