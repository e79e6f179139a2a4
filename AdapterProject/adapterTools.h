// Small tools of the adapter's functions: reading a parameter as a BSTR,
// turning a component's text result into UTF-8, numbers into answer texts,
// and the wiping of BSTR arguments.
#pragma once
#include <cstdint>

#include "QuillmarkUtil/core/bstrText.h"

struct QuillmarkJsonMap;

// The decoded value of the key as an owned BSTR; a null BSTR when the map or
// the key is null or the key is absent. Raises _com_error(E_OUTOFMEMORY) when
// the holder cannot be allocated.
_bstr_t getJsonBstr(const QuillmarkJsonMap* inputQuillmarkJson, const char* inputKey);
// UTF-8 heap text of a non-empty BSTR; NULL for a null or empty one.
char* bstrResultToUtf8(const _bstr_t& inputResult);
// "%d" of the number as a heap text of 64 bytes; NULL when out of memory.
char* intToString(int32_t inputNumber);
// Zeroes the BSTR's bytes (SysStringByteLen of it) and releases this holder's
// reference, leaving it empty.
void wipeBstr(_bstr_t& inputText);
// Zeroes a heap text over its length and frees it.
void wipeAndFree(char* inputText);
