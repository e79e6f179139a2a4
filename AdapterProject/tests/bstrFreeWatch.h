// Watches every SysFreeString the loaded adapter DLL makes: its import of the
// function is pointed at a recorder that notes the BSTR's pointer, byte length
// and whether all its bytes are zero, just before the real release.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

struct FreedBstr {
    const void* pointer;
    unsigned int byteLength;
    bool allZero;
};

// Patches the module's import; false when it has no import of SysFreeString.
bool watchBstrFrees(HMODULE inputModule);
std::vector<FreedBstr> freedBstrs();
void clearFreedBstrs();
// The first recorded release of that BSTR, or NULL.
const FreedBstr* findFreedBstr(const std::vector<FreedBstr>& inputFreed, const void* inputPointer);
