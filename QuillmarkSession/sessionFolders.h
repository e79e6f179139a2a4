// The folders of the session layer.
//
// copyPath is the service's data folder (common application data joined with
// "VelmoraQuillmark"); the service's start-up fills it before InitSessionLayer,
// which copies it. The session layer keeps its own copies of the data folder and
// the program folder; both are empty until InitSessionLayer has run, and code
// that writes or deletes files under them does nothing while they are empty.
#pragma once

#define SESSION_PATH_SIZE 260

extern wchar_t copyPath[SESSION_PATH_SIZE];
extern wchar_t sessionDataFolder[SESSION_PATH_SIZE];
extern wchar_t sessionProgramFolder[SESSION_PATH_SIZE];
