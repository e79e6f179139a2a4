// The outside programs the monitor starts: the upgrader VelmoraQuillmarkUpgrader
// for update checks, and Wickfield from the data folder. The monitor only
// starts them, hidden; it never waits for them or reads a result.
// The update checks and startWickfield run on the calling thread (the start-up
// thread or the window thread) and block it for their pauses.
#pragma once
#include <string>

#define UPGRADER_PATH_ROOM 512

// The monitor's own folder, "\" and "VelmoraQuillmarkUpgrader.exe"; rebuilt by
// buildUpgraderPath before each launch.
extern wchar_t upgraderPath[UPGRADER_PATH_ROOM];
void buildUpgraderPath();

// The start-up check: 2000 ms, the upgrader with "-checkupdate_noalert", 500 ms.
// Every wait ends early on the stop signal.
void startupCheckUpdate();
// The menu's check: the upgrader with "-checkupdate", then 1000 ms.
void manualCheckUpdate();

// The data folder followed by "\Wickfield\Wickfield.exe".
std::wstring wickfieldPath();
// Starts Wickfield hidden, without waiting; its path is the whole command line.
void startWickfield();
