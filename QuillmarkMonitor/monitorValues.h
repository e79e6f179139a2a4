// Process-wide values that the monitor's start-up makes and its pieces read:
// the log prefix, the data folder and the path of the log settings file.
// Written on the window thread before the other threads start, read afterwards.
#pragma once
#include <cstddef>

constexpr size_t monitorTextRoom = 512;

// "QuillmarkMonitor-<id>_SID"; the start-up formats it and hands it to setLog,
// and every later switch of debug mode hands it to setLog again.
extern char monitorLogPrefix[monitorTextRoom];

// The common application-data folder joined with "VelmoraQuillmark"
// ("" until made). "CurrentLanguage.txt", "certdate.txt" and the installed
// components live there.
extern wchar_t dataFolderPath[monitorTextRoom];
// Makes dataFolderPath on first use (getCopyPath) and returns it; it does not
// create the folder.
const wchar_t* monitorDataFolder();

// The user's temporary folder followed by "VelmoraQuillmark.ini" ("" until
// made); debug mode is on while this file exists.
extern wchar_t logSettingsPath[monitorTextRoom];
// Creates the temporary folder's chain of folders, then fills and returns
// logSettingsPath.
const wchar_t* makeLogSettingsPath();

// For every '\' or '/' in the path, creates the folder named by the text
// before it (existing folders are fine; "" does nothing).
void createDirectories(const wchar_t* inputPath);
