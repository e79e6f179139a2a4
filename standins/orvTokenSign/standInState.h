// Process-wide state of the stand-in: the call record, the steered answer, the
// creation failure switch, the object counters and the plan file over them.
// Used from the apartment thread only.
#pragma once
#include <deque>
#include <vector>

#include "standins/orvTokenSign/orvTokenSignControl.h"

struct StandInAnswer {
    HRESULT hresult;
    long number;
    bool textIsNull;
    wchar_t text[ORV_STANDIN_TEXT_ROOM];
};

// The most recent calls, oldest first. Bounded: a long run (the soak test,
// the benchmark) makes tens of thousands of calls through one object.
#define ORV_STANDIN_KEPT_CALLS 256
extern std::deque<OrvStandInCall> standInCalls;
extern StandInAnswer standInAnswer;
extern int standInFailure;
extern OrvStandInCounters standInCounters;

// The stand-in's own DLL.
HMODULE standInModule();
// Sets the failure switch and the answer's HRESULT from the plan file beside
// the DLL (see orvTokenSignControl.h); no file leaves them as they are.
void applyStandInPlan();
