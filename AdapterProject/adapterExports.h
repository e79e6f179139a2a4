// The two exports of VelOrvTokenSignAdapter.dll, looked up by name by the
// signing service (undecorated cdecl names).
//
// The request map and the JSON text stay the caller's; the answer is a text
// the adapter owns: valid until the next call of either export into the same
// loaded instance or until unload. The caller copies it and never frees it.
// NULL only when not even an empty text can be allocated.
#pragma once

struct QuillmarkJsonMap;

extern "C" {
typedef const char*(__cdecl* CallJsonMapMethodFunction)(QuillmarkJsonMap* inputJsonMap,
                                                        const char* inputFunctionName);
typedef const char*(__cdecl* CallMethodFunction)(const char* inputJSONObj);
}
