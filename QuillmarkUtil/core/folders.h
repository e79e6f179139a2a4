// The program's, the user's temporary and the common data folders (Windows).
// Results are heap texts released with free().
#pragma once

wchar_t* getModuleDirectory();
wchar_t* getUserTempPath();
wchar_t* getCopyPath(const char* inputWord);
