// Runs the keeper inside a test program as the monitor would: a hidden window
// that owns the tray icon (on a thread of its own that pumps its messages),
// the IPC handlers the monitor registers, and the Keeper thread. Shared by the
// keeper tests with the service stand-in and with the real service.
//
// Each harness is one monitor run: it starts from the initial values of the
// keeper and ends with the stop signal, so tests use one harness at a time.
#pragma once
#include <windows.h>

#include "testsupport/waitUntil.h"
#include "testsupport/wallClock.h"

#include <string>
#include <thread>
#include <vector>

// A hidden window with the tray icon, on its own thread.
class TrayWindowThread {
public:
    TrayWindowThread();
    ~TrayWindowThread();  // deletes the icon and ends the thread
    HWND window() const { return window_; }
    bool iconAdded() const { return iconAdded_; }

private:
    std::thread thread_;
    HWND window_ = nullptr;
    bool iconAdded_ = false;
};

class KeeperRun {
public:
    // Resets the keeper's shared values and the stop signal, fills the IPC
    // handlers and starts the Keeper thread.
    KeeperRun();
    // Stop signal, ends a service still running, joins the keeper.
    ~KeeperRun();
    // The stop signal and the join alone; how long the join took, in ms.
    unsigned long stopAndJoin();
    // The keeper's channel window "VelmoraMonitor", waited for; NULL after the time-out.
    HWND channelWindow(DWORD inputTimeoutMs = 15000) const;

private:
    TrayWindowThread tray_;
    std::thread keeper_;
};

// A session-change notification (WTS_SESSION_LOCK and the like) to a window.
bool sendSessionChange(HWND inputWindow, WPARAM inputEvent);
