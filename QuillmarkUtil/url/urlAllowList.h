// URL allow-list: a list of host patterns and a sticky unlocked state, one pair
// per program (the service and each loaded adapter have their own).
//
// setUnlockURL loads a ";"-separated list ("*" any run of non-blanks, "." a
// dot, a leading "." any subdomain, a trailing "." any continuation, case
// ignored, every other character with its regular-expression meaning) and
// locks; unlock then unlocks when the origin's host matches one pattern. A
// pattern that is no valid expression, or a match that runs into its bounds,
// is logged as "unlock exception: " and leaves it locked. Unlocked stays
// until the next non-empty setUnlockURL. Not guarded: a caller runs
// setUnlockURL, unlock and its read of urlUnlocked as one sequence, never two
// such sequences at once.
#pragma once
#include <string>
#include <vector>

// Each element a host pattern in its stored spelling: "*" as \S*, "." as \.
// (see hostPattern.h).
extern std::vector<std::string> urlCheckList;
extern bool urlUnlocked;

// A NULL or empty text changes nothing.
void setUnlockURL(const char* inputUrlList);
// domain is the page's origin, e.g. "https://a.b.c:443".
void unlock(const char* domain);
