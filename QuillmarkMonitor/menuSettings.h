// The two settings that the tray menu toggles. Neither is stored: every run
// starts with screenshots off and automatic update checks on. Each is one
// atomic value read and written whole by the window thread and the
// screenshot watcher.
#pragma once
#include <atomic>

// Print Screen saves a screenshot on the desktop while true.
extern std::atomic<bool> isScreenShot;
// Read once by the start-up for the start-up update check.
extern std::atomic<bool> autocheckupdate;
