// The text of a WM_COPYDATA block: its bytes up to the first zero byte, never
// beyond cbData, in a new heap text the caller frees. Windows only.
#pragma once
#include <windows.h>

// NULL for an absent block or no memory.
char* copyDataText(const COPYDATASTRUCT* inputData);
