// Screenshots on the Print Screen key while the menu's Screenshots entry is on:
// one PNG of the primary screen per press, saved on the desktop.
// screenshotWatcher and saveScreenshot run on the watcher's own thread.
#pragma once
#include <cstddef>

#define SCREENSHOT_NAME_ROOM 512

// Thread entry: polls the two print keys every 10 ms; returns on the stop signal.
void screenshotWatcher();
// Captures the screen, saves it under screenshotFileName, then pauses 1214 ms
// (ends early on the stop signal) so the same press cannot give a second shot.
void saveScreenshot();

// "<desktop>\VelmoraQuillmark <word> <time>.png", cut to the 512-character
// buffer: output holds SCREENSHOT_NAME_ROOM characters.
void screenshotFileName(wchar_t* output, const wchar_t* inputDesktop, const wchar_t* inputWord,
                        const wchar_t* inputTime);
// New heap text of 64 bytes: local time as "%d-%02d-%02d %02d-%02d-%02d", or
// "Unknow time"; NULL when no memory. The caller frees it.
char* getLocalTimeString();
