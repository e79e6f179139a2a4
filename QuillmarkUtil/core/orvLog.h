// OrvLog: the settings file reader, the dated and rolling log file names and the
// line writer serialised by the machine-wide mutex "Global\OrvLog".
#pragma once
#include <cstdint>

// Result codes of readIniValue.
enum IniReadCode {
    iniValueRead = 0,
    iniFileNotOpened = 101,
    iniSectionMissing = 102,
    iniKeyMissing = 103,
    iniValueTooLong = 104,
};

int initLog(const char* inputPath);
int writeLog(int inputLevel, const char* inputFormat, ...)
    __attribute__((format(gnu_printf, 2, 3)));
int readIniValue(const char* inputKey, char* output, int inputCapacity, const char* inputPath);
