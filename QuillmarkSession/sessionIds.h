// New session ids that no slot holds yet.
#pragma once

// The id maker; newSessionId unless a test replaces it.
extern char* (*sessionIdMaker)();

// A heap id that no taken slot holds, or NULL when the random source gives
// none or every try collided (a bounded number of tries).
char* makeUniqueSessionId();
