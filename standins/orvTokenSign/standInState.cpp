// The stand-in's record and steering, and the control exports over them.
#include "standins/orvTokenSign/standInState.h"

#include <cstring>
#include <cwchar>
#include <fstream>
#include <string>

std::deque<OrvStandInCall> standInCalls;
StandInAnswer standInAnswer = {S_OK, 0, true, L""};
int standInFailure = orvFailNothing;
OrvStandInCounters standInCounters = {0, 0, 0};

HMODULE standInModule()
{
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&standInModule), &module);
    return module;
}

void applyStandInPlan()
{
    wchar_t path[MAX_PATH];
    DWORD length = GetModuleFileNameW(standInModule(), path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) {
        return;
    }
    std::wstring planPath(path, length);
    planPath = planPath.substr(0, planPath.find_last_of(L'\\') + 1) + L"orvTokenSignPlan.txt";
    std::ifstream plan(planPath.c_str());
    std::string word;
    if (!(plan >> word)) {
        return;
    }
    if (word == "create") {
        standInFailure = orvFailCreateInstance;
        standInAnswer.hresult = S_OK;
    } else if (word == "calls") {
        standInFailure = orvFailNothing;
        standInAnswer.hresult = E_FAIL;
    }
}

extern "C" {

void __cdecl OrvStandIn_Reset()
{
    standInCalls.clear();
    standInAnswer = StandInAnswer{S_OK, 0, true, L""};
    standInFailure = orvFailNothing;
    // Live objects are real objects somebody still holds; they stay counted.
    standInCounters.createAttempts = 0;
    standInCounters.objectsCreated = 0;
}

void __cdecl OrvStandIn_SetAnswer(long hresult, long number, const wchar_t* text)
{
    standInAnswer.hresult = hresult;
    standInAnswer.number = number;
    standInAnswer.textIsNull = text == nullptr;
    wcsncpy(standInAnswer.text, text ? text : L"", ORV_STANDIN_TEXT_ROOM - 1);
    standInAnswer.text[ORV_STANDIN_TEXT_ROOM - 1] = L'\0';
}

void __cdecl OrvStandIn_SetFailure(int failure)
{
    standInFailure = failure;
}

int __cdecl OrvStandIn_CallCount()
{
    return static_cast<int>(standInCalls.size());
}

int __cdecl OrvStandIn_GetCall(int index, OrvStandInCall* output)
{
    if (output == nullptr || index < 0 || index >= static_cast<int>(standInCalls.size())) {
        return 0;
    }
    *output = standInCalls[index];
    return 1;
}

void __cdecl OrvStandIn_GetCounters(OrvStandInCounters* output)
{
    if (output != nullptr) {
        *output = standInCounters;
    }
}

}  // extern "C"
