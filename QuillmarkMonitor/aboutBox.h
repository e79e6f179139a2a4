// The About box: a message box with the installed components, the publisher,
// the certificate dates and, in debug mode, the program versions. One box at
// a time; modal on the window thread.
#pragma once
#include <atomic>

// The box's caption, by which a debug-mode switch finds and closes it.
#define ABOUT_BOX_CAPTION L"VelmoraQuillmark Monitor"

// True while no About box is open; read by the key-sequence poller.
extern std::atomic<bool> aboutBoxClosed;

// Shows the box and returns when it is closed; does nothing while one is open.
void ShowMonitorAbout();
