// The tray menu's settings (see menuSettings.h).
#include "QuillmarkMonitor/menuSettings.h"

std::atomic<bool> isScreenShot{false};
std::atomic<bool> autocheckupdate{true};
