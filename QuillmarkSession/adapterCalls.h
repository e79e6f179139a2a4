// Calls into a slot's adapter library, each made on the adapter thread:
// loading, the handshake and page calls, and unloading.
//
// Handshake maps are built empty and filled with setJsonValue, so they carry no
// JSON text; an adapter that exports only callMethod gets them as a flat JSON
// text made from the map.
#pragma once
#include <windows.h>

#include <string>

struct QuillmarkJsonMap;

// LoadLibraryW on the adapter thread; NULL with the last error when it fails.
HMODULE loadAdapterLibrary(const wchar_t* inputPath, DWORD* outputLastError);
// FreeLibrary on the adapter thread, and UnmapViewOfFile when that fails with
// an error; false with the last error when the library stays loaded.
bool freeAdapterLibrary(HMODULE inputModule, DWORD* outputLastError);

// An empty map with "functionname", "AdapterJsonKeyCheck" "true",
// "QuillmarkFunctionIndex" and, when given, "url". NULL when out of memory.
QuillmarkJsonMap* newHandshakeMap(const char* inputFunctionName, const char* inputFunctionIndex,
                                  const char* inputUrl);
// {"key": "value", ...} of the map's entries, quotes and line ends escaped.
std::string jsonTextOfMap(const QuillmarkJsonMap* inputMap);

// Calls the slot's adapter with the map: callJsonMapMethod with the function
// name when the slot has it, else callMethod with the map's JSON text (its own
// text when it was parsed, else one made from its entries). Returns a heap copy
// of the answer (NULL when the adapter answered NULL or no memory is left);
// *outputCalled is false when the slot has neither export.
char* callSlotAdapter(int inputSlot, QuillmarkJsonMap* inputMap, const char* inputFunctionName, bool* outputCalled);
