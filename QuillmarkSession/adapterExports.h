// The two exports of a signing adapter library, looked up by name. Both are
// plain C functions (cdecl). The answer text belongs to the adapter and stays
// valid only until the next call into the same loaded library.
#pragma once

struct QuillmarkJsonMap;

typedef const char* (*CallMethodFunction)(const char* inputJsonText);
typedef const char* (*CallJsonMapMethodFunction)(QuillmarkJsonMap* inputRequest, const char* inputFunctionName);
