// Fixture of the session layer tests: a real program folder with stand-in
// adapters installed under "Vel", a real data folder (its name holds a blank)
// beside the test program, the session layer started on them and logging on.
// Every test ends with all sessions released.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "QuillmarkUtil/json/jsonMap.h"
#include "testsupport/logFixture.h"

#define TEST_ORIGIN "https://www.bank.test"
#define HARROW_PATH_ID "9C89F996B6064D1993B1EDE4C605DA3C"
#define TRELLIS_PATH_ID "8EC64AA5D350463F9AC33B44F4116C91"

typedef std::vector<std::pair<std::string, std::string>> RequestFields;

// A dispatcher's answer as read back from its map.
struct Answer {
    bool present = false;  // the dispatcher answered a map at all
    std::vector<std::pair<std::string, std::string>> values;
    bool has(const std::string& key) const;
    std::string operator[](const std::string& key) const;
};

class SessionLayerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Installs a stand-in (a file beside the test program) as <program>\Vel\<name>.dll.
    void install(const wchar_t* inputStandIn, const wchar_t* inputName);
    std::wstring installedPath(const wchar_t* inputName) const;
    std::wstring copyPathOf(int inputSlot, const wchar_t* inputName) const;

    // Dispatches a request made of the fields (a JSON text parsed into a map).
    Answer dispatch(const RequestFields& inputFields, const char* inputOrigin = TEST_ORIGIN);
    // A new session with the harrowAdapter stand-in, by echo; its id.
    std::string openSession(const RequestFields& inputMoreFields = {});
    int takenSlots() const;

    LogFixture log;
    std::wstring programFolder;
    std::wstring dataFolder;
};

// The JSON text of the fields, e.g. {"SessionId": "", "FunctionName": "Echo"}.
std::string jsonOf(const RequestFields& inputFields);
// Dispatches the window messages of this thread for the given time.
void pumpMessages(unsigned inputMilliseconds);
// Stand-in environment variables (see standins/siblingAdapters).
std::string standInVariable(const char* inputName);
void setStandInVariable(const char* inputName, const char* inputValue);
bool fileThere(const std::wstring& inputPath);
