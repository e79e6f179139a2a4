// Command ids of the main window's WM_COMMAND and the tray menu, and the
// tray callback's mouse messages. Other programs and the worker may send the
// ids that no menu entry carries, so the numbers are fixed.
#pragma once

enum MonitorCommand : unsigned {
    commandQuit = 40003,            // menu "Quit"
    commandQuitOther = 40002,
    commandStop = 61001,            // menu
    commandStart = 61002,           // menu
    commandRestart = 61003,         // menu
    commandAbout = 61004,           // menu
    commandDebugOn = 61005,
    commandDebugOff = 61006,
    commandTradChinese = 61007,     // menu, language code 1
    commandEnglish = 61008,         // menu, code 2
    commandSimpChinese = 61010,     // menu, code 8
    commandScreenshots = 61012,     // menu, debug mode only
    commandJapanese = 61013,        // menu, code 4
    commandDebugOnOther = 61014,
    commandDebugOffMenu = 61015,    // menu "Turn off debug mode", debug mode only
    commandManualUpdate = 61017,    // menu
    commandAutoUpdate = 61018,      // menu
    commandWickfield = 61203,
};

// lParam of the tray callback message.
#define TRAY_LEFT_DOUBLE_CLICK 0x203
#define TRAY_RIGHT_BUTTON_DOWN 0x204
