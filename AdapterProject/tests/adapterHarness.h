// Test harness of the adapter: a freshly loaded VelOrvTokenSignAdapter.dll per
// test (its SysFreeString import watched), the registered OrvTokenSign
// stand-in's record and steering, and request maps built like the service's.
#pragma once
#include <windows.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "AdapterProject/adapterExports.h"
#include "standins/orvTokenSign/orvTokenSignControl.h"
#include "testsupport/logFixture.h"

typedef std::vector<std::pair<std::string, std::string>> Pairs;

// The stand-in module COM loads for the registered class, loaded by the test
// as well so both see one record.
class StandIn {
public:
    static StandIn& instance();
    bool loaded() const { return module_ != nullptr; }
    const std::wstring& path() const { return path_; }

    void reset() { reset_(); }
    void setAnswer(long inputHresult, long inputNumber, const wchar_t* inputText)
    {
        setAnswer_(inputHresult, inputNumber, inputText);
    }
    void setFailure(int inputFailure) { setFailure_(inputFailure); }
    std::vector<OrvStandInCall> calls() const;
    OrvStandInCounters counters() const;

private:
    StandIn();
    HMODULE module_ = nullptr;
    std::wstring path_;
    OrvStandInResetFunction reset_ = nullptr;
    OrvStandInSetAnswerFunction setAnswer_ = nullptr;
    OrvStandInSetFailureFunction setFailure_ = nullptr;
    OrvStandInCallCountFunction callCount_ = nullptr;
    OrvStandInGetCallFunction getCall_ = nullptr;
    OrvStandInGetCountersFunction getCounters_ = nullptr;
};

// One loaded instance of the adapter DLL from the test's folder.
class LoadedAdapter {
public:
    LoadedAdapter();
    ~LoadedAdapter();
    LoadedAdapter(const LoadedAdapter&) = delete;
    LoadedAdapter& operator=(const LoadedAdapter&) = delete;

    // Calls callJsonMapMethod with a map of the pairs and copies the answer
    // ("<null>" for a null pointer).
    std::string call(const char* inputFunctionName, const Pairs& inputPairs);
    std::string callJson(const char* inputJson);
    // Quillmark_Unlock as the service sends it.
    std::string unlock(const char* inputOrigin);

    HMODULE module = nullptr;
    CallJsonMapMethodFunction callJsonMapMethod = nullptr;
    CallMethodFunction callMethod = nullptr;
    bool freesWatched = false;
};

// A request map built with setJsonValue; release it with freeJsonMap.
struct QuillmarkJsonMap* makeJsonMap(const Pairs& inputPairs);
std::string answerText(const char* inputAnswer);
std::string utf8Of(const std::wstring& inputText);

// A test with the real log on, the stand-in reset and a fresh adapter.
class AdapterTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Unloads the adapter and loads it again: a fresh instance.
    void reloadAdapter();
    // The last call the stand-in recorded; fails the test when there is none.
    OrvStandInCall lastCall();
    // Log messages (the text after the line prefix) containing the text.
    std::vector<std::string> logged(const std::string& inputText) const;

    LogFixture log_;
    StandIn& standIn_ = StandIn::instance();
    std::unique_ptr<LoadedAdapter> adapter_;
};

// An origin the built-in allow-list admits.
#define ALLOWED_ORIGIN "https://sign.velmora.example"
