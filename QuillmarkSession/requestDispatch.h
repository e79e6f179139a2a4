// Turns one decoded request map into one response map (sessions, built-in
// functions, the adapter call). Called by the HTTPS front, one request at a time.
#pragma once
#include <cstdint>

struct QuillmarkJsonMap;

// A new response map that the caller sends and frees, or NULL when the request
// map or the origin is absent or no memory is left.
QuillmarkJsonMap* DispatchRequest(uint32_t inputProcessId, QuillmarkJsonMap* inputRequest, const char* inputOrigin);
