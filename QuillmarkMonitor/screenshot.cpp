// Screenshot watcher and capture (see screenshot.h).
#include "QuillmarkMonitor/screenshot.h"
#include "QuillmarkMonitor/menuSettings.h"
#include "QuillmarkMonitor/pngFile.h"
#include "QuillmarkMonitor/debugMode.h"
#include "QuillmarkMonitor/uiStrings.h"
#include "QuillmarkUtil/core/report.h"
#include "QuillmarkUtil/core/wideText.h"
#include "QuillmarkUtil/ipc/stopSignal.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {
const size_t timeTextRoom = 64;

bool printKeyDown() { return GetKeyState(VK_PRINT) < 0 || GetKeyState(VK_SNAPSHOT) < 0; }

// The primary screen in a new bitmap, or NULL.
HBITMAP captureScreen(HDC inputScreen, HDC inputMemory) {
    const int width = GetDeviceCaps(inputScreen, HORZRES);
    const int height = GetDeviceCaps(inputScreen, VERTRES);
    HBITMAP bitmap = CreateCompatibleBitmap(inputScreen, width, height);
    if (!bitmap) return nullptr;
    HGDIOBJ previous = SelectObject(inputMemory, bitmap);
    BitBlt(inputMemory, 0, 0, width, height, inputScreen, 0, 0, SRCCOPY);
    SelectObject(inputMemory, previous);
    return bitmap;
}
}  // namespace

void screenshotFileName(wchar_t* output, const wchar_t* inputDesktop, const wchar_t* inputWord,
                        const wchar_t* inputTime) {
    if (!output) return;
    output[0] = L'\0';
    const wchar_t* pieces[] = {inputDesktop, L"\\", L"VelmoraQuillmark", L" ", inputWord, L" ", inputTime, L".png"};
    for (const wchar_t* piece : pieces) {
        if (piece) appendWideString(output, piece);
    }
}

char* getLocalTimeString() {
    char* text = static_cast<char*>(calloc(timeTextRoom, 1));
    if (!text) {
        QM_ALLOC_FAIL();
        return nullptr;
    }
    const time_t now = time(nullptr);
    struct tm local = {};
    if (now == static_cast<time_t>(-1) || localtime_s(&local, &now) != 0) {
        snprintf(text, timeTextRoom, "%s", "Unknow time");
        return text;
    }
    snprintf(text, timeTextRoom, "%d-%02d-%02d %02d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1,
             local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

void saveScreenshot() {
    HDC screen = CreateDCW(L"DISPLAY", nullptr, nullptr, nullptr);
    HDC memory = screen ? CreateCompatibleDC(screen) : nullptr;
    HBITMAP bitmap = memory ? captureScreen(screen, memory) : nullptr;

    wchar_t fileName[SCREENSHOT_NAME_ROOM] = {};
    wchar_t word[uiTextRoom] = {};
    copyUiText(UiText::menuScreenshots, word, uiTextRoom);
    wchar_t* desktop = getDesktopPath();
    char* timeText = getLocalTimeString();
    screenshotFileName(fileName, desktop, word, utf8ToWide(timeText).c_str());
    free(timeText);
    free(desktop);

    if (bitmap) saveBitmapToFile(bitmap, fileName);
    if (memory) DeleteDC(memory);
    if (screen) DeleteDC(screen);
    interruptibleSleep(1214);
    if (bitmap) DeleteObject(bitmap);
}

void screenshotWatcher() {
    while (stopFlag.load() == 0) {
        Sleep(10);
        // The keys are read on every pass, so the thread's key state never
        // starts stale at the moment the setting is switched on.
        const bool pressed = printKeyDown();
        if (!pressed || !isScreenShot.load()) continue;
        saveScreenshot();
        // A key held down gives one screenshot.
        while (printKeyDown() && stopFlag.load() == 0) Sleep(10);
    }
}
