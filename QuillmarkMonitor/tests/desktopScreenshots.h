// The screenshots on the test prefix's desktop and the Print Screen key as
// real input (SendInput), shared by the screenshot and program tests.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

std::wstring desktopFolder();
// Names of the "VelmoraQuillmark *.png" files on the desktop.
std::vector<std::wstring> screenshotFiles();
void removeScreenshots();
// Print Screen pressed, held for the time, released.
void pressPrintScreen(DWORD inputHoldMs);
