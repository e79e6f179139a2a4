// A DispatchRequest for the front's tests, in place of the session layer.
// It answers {"result": "0", "echo": <request JSON>, "origin": <origin>,
// "inFlight": n, "maxInFlight": n, "count": n} and measures how many requests
// are inside it at once. A request value "sleepMs" holds it for that long;
// "noAnswer" "true" makes it give no map, "throw" "true" throws.
#pragma once
#include <atomic>

extern std::atomic<int> dispatchCount;
extern std::atomic<int> dispatchMaxInFlight;
