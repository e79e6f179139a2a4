// The IPC time value: whole seconds since 1970-01-01 00:00 UTC by the system
// clock. Every program on the machine computes it alike and it grows by one
// each second, across month and year ends. Platform-free.
#pragma once
#include <cstdint>

// 0 when the clock reads before 1970.
uint64_t getTimeValue();
// New heap text of 32 bytes: the value in "%llx" form; the caller frees it.
char* timeValueHex(uint64_t inputTimeValue);
char* getTimeValueHex();
