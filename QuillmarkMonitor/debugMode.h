// Debug mode: the log settings file in the user's temporary folder, the log
// folder on the desktop, the monitor's own logging and the pulse to the other
// programs. The switches run on the window thread or on the key-sequence
// poller; the flag is one atomic value.
#pragma once
#include <atomic>
#include <cstddef>

#include "QuillmarkMonitor/monitorValues.h"

// On while the log settings file exists: the start-up sets it from
// fileExists(logSettingsPath); startDebugMode sets it, stopDebugMode clears it.
extern std::atomic<bool> debugModeOn;

// The settings file's three lines: "[VelmoraQuillmark]",
// "Log File=<desktop>\QuillmarkLog\VelmoraQuillmark.txt" and "Log Level=5"
// (the desktop folder in the system's ANSI code page). Made by
// makeDebugSettingsText at start-up.
extern char debugSettingsText[monitorTextRoom];
void makeDebugSettingsText();

// Writes the text in text mode (each "\n" becomes CR LF), replacing the file;
// false for a NULL or empty path, a NULL text or a file that cannot be opened.
bool writeTextFile(const wchar_t* inputPath, const char* inputText);
// The desktop folder as a heap text the caller frees, or NULL.
wchar_t* getDesktopPath();

// Settings file, desktop log folder, setLog with monitorLogPrefix.
void enableDebugLog();
// Flag on, About box closed, enableDebugLog, pulse.
void startDebugMode();
// Flag off, About box closed, settings file deleted, disableLog, pulse.
void stopDebugMode();
void toggleDebugMode();
