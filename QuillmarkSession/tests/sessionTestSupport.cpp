// Session layer test fixture (see sessionTestSupport.h).
#include "QuillmarkSession/tests/sessionTestSupport.h"

#include <windows.h>

#include "QuillmarkSession/requestDispatch.h"
#include "QuillmarkSession/sessionFolders.h"
#include "QuillmarkSession/sessionIds.h"
#include "QuillmarkSession/sessionLayer.h"
#include "QuillmarkSession/sessionRelease.h"
#include "QuillmarkSession/sessionTable.h"
#include "QuillmarkUtil/core/randomId.h"
#include "QuillmarkUtil/core/wideText.h"

bool Answer::has(const std::string& key) const {
    for (const auto& value : values) {
        if (_stricmp(value.first.c_str(), key.c_str()) == 0) return true;
    }
    return false;
}

std::string Answer::operator[](const std::string& key) const {
    for (const auto& value : values) {
        if (_stricmp(value.first.c_str(), key.c_str()) == 0) return value.second;
    }
    return "<absent>";
}

std::string jsonOf(const RequestFields& inputFields) {
    std::string text = "{";
    for (size_t i = 0; i < inputFields.size(); i++) {
        if (i > 0) text += ", ";
        text += "\"" + inputFields[i].first + "\": \"" + inputFields[i].second + "\"";
    }
    return text + "}";
}

void pumpMessages(unsigned inputMilliseconds) {
    DWORD start = GetTickCount();
    while (GetTickCount() - start < inputMilliseconds) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        Sleep(10);
    }
}

std::string standInVariable(const char* inputName) {
    char buffer[1024];
    DWORD length = GetEnvironmentVariableA(inputName, buffer, sizeof buffer);
    return length > 0 && length < sizeof buffer ? std::string(buffer, length) : "";
}

void setStandInVariable(const char* inputName, const char* inputValue) { SetEnvironmentVariableA(inputName, inputValue); }

bool fileThere(const std::wstring& inputPath) { return GetFileAttributesW(inputPath.c_str()) != INVALID_FILE_ATTRIBUTES; }

void SessionLayerTest::SetUp() {
    for (const char* name : {"QM_STANDIN_UNLOCK", "QM_STANDIN_VERSION", "QM_STANDIN_LAST_URL",
                             "QM_STANDIN_RELEASES", "QM_STANDIN_THREAD_FAULT"}) {
        SetEnvironmentVariableA(name, nullptr);
    }
    sessionIdMaker = newSessionId;
    programFolder = testProgramFolder() + L"\\program";
    dataFolder = testProgramFolder() + L"\\data folder";
    CreateDirectoryW(programFolder.c_str(), nullptr);
    CreateDirectoryW((programFolder + L"\\Vel").c_str(), nullptr);
    install(L"harrowAdapter.dll", L"harrowAdapter");
    install(L"TrellisAdapter.dll", L"TrellisAdapter");
    install(L"harrowAdapter.dll", L"VelOrvTokenSignAdapter");
    copyWideString(copyPath, SESSION_PATH_SIZE, dataFolder.c_str());
    InitSessionLayer(programFolder.c_str());
}

void SessionLayerTest::TearDown() {
    ReleaseAllAdapters();
    sessionIdMaker = newSessionId;
    EXPECT_EQ(standInVariable("QM_STANDIN_THREAD_FAULT"), "") << "an adapter was called from a second thread";
}

void SessionLayerTest::install(const wchar_t* inputStandIn, const wchar_t* inputName) {
    std::wstring source = testProgramFolder() + L"\\" + inputStandIn;
    ASSERT_TRUE(CopyFileW(source.c_str(), installedPath(inputName).c_str(), FALSE)) << "stand-in missing";
}

std::wstring SessionLayerTest::installedPath(const wchar_t* inputName) const {
    return programFolder + L"\\Vel\\" + inputName + L".dll";
}

std::wstring SessionLayerTest::copyPathOf(int inputSlot, const wchar_t* inputName) const {
    return dataFolder + L"\\Tempfile\\Session_" + std::to_wstring(inputSlot) + L"\\" + inputName + L".dll";
}

Answer SessionLayerTest::dispatch(const RequestFields& inputFields, const char* inputOrigin) {
    Answer answer;
    QuillmarkJsonMap* request = parseJsonMap(jsonOf(inputFields).c_str());
    EXPECT_NE(request, nullptr) << jsonOf(inputFields);
    if (request == nullptr) return answer;
    QuillmarkJsonMap* response = DispatchRequest(GetCurrentProcessId(), request, inputOrigin);
    freeJsonMap(&request);
    if (response == nullptr) return answer;
    answer.present = true;
    for (int i = 0; i < response->count; i++) {
        const JsonMapEntry& entry = response->entries[i];
        if (entry.key != nullptr && entry.value != nullptr) answer.values.emplace_back(entry.key, entry.value);
    }
    freeJsonMap(&response);
    return answer;
}

std::string SessionLayerTest::openSession(const RequestFields& inputMoreFields) {
    RequestFields fields = {{"SessionId", ""}, {"FunctionName", "Echo"}, {"PathID", HARROW_PATH_ID},
                            {"minServerVersion", "3.0.23.0721"}};
    fields.insert(fields.end(), inputMoreFields.begin(), inputMoreFields.end());
    Answer answer = dispatch(fields);
    EXPECT_EQ(answer["result"], "0");
    return answer["SessionID"];
}

int SessionLayerTest::takenSlots() const {
    int taken = 0;
    for (int i = 0; i < SESSION_SLOT_COUNT; i++) taken += isSlotFree(i) ? 0 : 1;
    return taken;
}
