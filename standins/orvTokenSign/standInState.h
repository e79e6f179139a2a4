// Process-wide state of the stand-in: the call record, the steered answer, the
// creation failure switch and the object counters. Used from the apartment
// thread only.
#pragma once
#include <vector>

#include "standins/orvTokenSign/orvTokenSignControl.h"

struct StandInAnswer {
    HRESULT hresult;
    long number;
    bool textIsNull;
    wchar_t text[ORV_STANDIN_TEXT_ROOM];
};

extern std::vector<OrvStandInCall> standInCalls;
extern StandInAnswer standInAnswer;
extern int standInFailure;
extern OrvStandInCounters standInCounters;
