// BSTR conversions at the COM boundary (Windows).
#pragma once
#include <comdef.h>

BSTR multiByteToBSTR(unsigned int inputCodePage, const char* input, int inputLength);
_bstr_t utf8ToBstr(const char* input);
char* bstrToUtf8(_bstr_t input);
