// Random bytes from the system generator and the session id made from them (Windows).
#pragma once

bool genRandom(void* output, unsigned long inputLength);
// Eight characters of 0-9A-Z and "_SID"; NULL when no random bytes can be had.
char* newSessionId();
