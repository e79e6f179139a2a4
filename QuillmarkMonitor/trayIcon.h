// The monitor's notification-area icon: the process-wide icon record and its
// add, modify and delete. The icons are loaded from the program's module
// (trayIconIds.h), so the program links the icon resources.
//
// The window thread (creation, re-add, delete) and the keeper thread (running,
// stopped) share the record; every function here takes the record's lock, so
// change the record only through them. The record's hIcon is owned by it and
// destroyed whenever it is replaced or deleted.
#pragma once
#include <windows.h>
#include <shellapi.h>

// Callback message of the icon; lParam carries the mouse message.
#define TRAY_CALLBACK_MESSAGE 0x401

extern NOTIFYICONDATAW trayIconData;

// WM_CREATE of the main window: clears and fills the record for the window
// (icon 101, tip "VelmoraQuillmark") and adds the icon. True when the shell
// added it.
bool initTrayIcon(HWND inputWindow);
// Adds the icon again with the current record ("TaskbarCreated").
bool addTrayIcon();
// mainProgramRunning := true, icon 104. True when the shell took the change;
// callers ignore failures (the window may not exist yet).
bool setTrayRunning();
// mainProgramRunning := false, icon 105.
bool setTrayStopped();
// The quit routine's part: the record's window := inputWindow, destroys the
// icon, deletes it from the shell and clears the record. True when the shell
// deleted it.
bool deleteTrayIcon(HWND inputWindow);
