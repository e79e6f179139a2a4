// OrvLog: the settings file reader, the dated and rolling log file names and the
// line writer serialised by the machine-wide mutex "Global\OrvLog".
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Result codes of readIniValue.
enum IniReadCode {
    iniValueRead = 0,
    iniFileNotOpened = 101,
    iniSectionMissing = 102,
    iniKeyMissing = 103,
    iniValueTooLong = 104,
};

// Reads "Log File", "Log MaxSize" and "Log Level" and opens the log mutex:
// 0 when "Log Level" was read, -1 when already initialised, else the reader's
// code. A bare file name is looked for in the Windows folder, then
// "%HOMEDRIVE%%HOMEPATH%\", then "%HOMEDRIVE%\tmp\".
int initLog(const char* inputPath);
// -2 when the level is above the configured one, else 0 (written or dropped).
int writeLog(int inputLevel, const char* inputFormat, ...)
    __attribute__((format(gnu_printf, 2, 3)));
int readIniValue(const char* inputKey, char* output, int inputCapacity, const char* inputPath);

// For disableLog: level and initialised back to 0, the log mutex opened anew.
void resetLogSettings();
// For closeLog: level and initialised back to 0, the log mutex closed.
void closeLogSettings();

// The log file for a line: the date goes before the last "." of the setting
// ("_YYYYMMDD", then "_<counter>" once rolled) or at the end without one; the
// result is cut to logFileNameLimit characters.
const size_t logFileNameLimit = 127;
std::string logFileNameFor(const char* inputLogFile, int inputYear, int inputMonth, int inputDay,
                           int inputRollCounter);
