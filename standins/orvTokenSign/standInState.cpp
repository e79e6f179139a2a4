// The stand-in's record and steering, and the control exports over them.
#include "standins/orvTokenSign/standInState.h"

#include <cstring>
#include <cwchar>

std::deque<OrvStandInCall> standInCalls;
StandInAnswer standInAnswer = {S_OK, 0, true, L""};
int standInFailure = orvFailNothing;
OrvStandInCounters standInCounters = {0, 0, 0};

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
