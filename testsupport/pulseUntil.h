// Pulses an event until its watcher shows that it saw a pulse.
//
// A pulse (set and reset at once) reaches only a watcher that waits at that
// moment. The watchers here wait in steps of 100 ms and do not wait between
// two steps, nor while they act on a pulse; on a loaded machine that gap is
// long enough to miss one now and then. A watcher that saw a pulse logs it
// within a moment, so no sign within a generous time means the pulse was
// missed, and it is given again. Each pulse the watcher sees is acted on, so
// a sign that came only after the time and a second pulse would show as one
// switch too many: the wait for the sign is long against the time it takes.
#pragma once
#include <windows.h>

#include "testsupport/waitUntil.h"

#include <functional>

// Calls inputPulse, then waits for inputSign; again while it does not come,
// at most inputPulses times. With inputPulseFirst false the program under test
// gave the first pulse itself. False when the sign never came.
inline bool pulseUntil(const std::function<void()>& inputPulse, const std::function<bool()>& inputSign,
                       int inputPulses = 5, DWORD inputSignTimeoutMs = 10000, bool inputPulseFirst = true) {
    for (int pulse = 0; pulse < inputPulses; ++pulse) {
        if (pulse > 0 || inputPulseFirst) inputPulse();
        if (waitUntil(inputSign, inputSignTimeoutMs)) return true;
    }
    return false;
}
