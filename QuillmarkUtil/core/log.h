// Log front end: switches logging on from the settings file and writes the
// program's lines at level 5 with its prefix and a tag.
// Every writer does nothing while logging is off. Messages and values may be
// NULL (treated as ""); the value follows the message without a blank.
#pragma once
#include <cstdint>

bool setLog(const char* inputPrefixName);
void disableLog();
// Logging off and the log mutex given back: for a library being unloaded,
// which must leave no handle behind (a later setLog opens it again).
void closeLog();
bool isLogEnabled();

void logNormal(const char* inputMessage, const char* inputValue);
void logNormalInt(const char* inputMessage, int32_t inputValue);
void logNormalWide(const char* inputMessage, const wchar_t* inputValue);
void logWarning(const char* inputMessage, const char* inputValue);
void logWarningInt(const char* inputMessage, int32_t inputValue);
void logError(const char* inputMessage, const char* inputValue);
void logErrorInt(const char* inputMessage, int32_t inputValue);
