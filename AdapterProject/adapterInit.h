// The one-time set-up of an adapter instance and the dispatcher.
#pragma once

struct QuillmarkJsonMap;

// The host patterns of the built-in allow-list: every host under the bank's
// domain and one private-network address.
#define ADAPTER_ALLOW_LIST "*.velmora.example;10.1.1.1"

// Logging, the apartment, the component, the allow-list and the function map;
// true when dispatch may follow. A component that cannot be created answers
// "61905" and leaves the instance to be set up again by the next call.
bool InitAdapter();
// Runs the function of "QuillmarkFunctionIndex" (-1, -2, -3 or a component
// index whose name matches) or, failing that, the function found by name;
// an unknown name answers "61005".
void CallAdapterFunction(QuillmarkJsonMap* inputJsonMap, const char* inputFunctionName);
// The two "Adatper compile" log lines.
void logAdapterCompileLines();
