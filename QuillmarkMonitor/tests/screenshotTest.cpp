// Screenshots: the file name, the local time text, a saved capture that is a
// PNG of the screen (its size, and a window's colour at its place), and the
// watcher on a real Print Screen press (SendInput): one file while the
// setting is on, none while it is off. Runs in a prefix with a real desktop.
#include "QuillmarkMonitor/menuSettings.h"
#include "QuillmarkMonitor/screenshot.h"
#include "QuillmarkMonitor/tests/desktopScreenshots.h"
#include "QuillmarkMonitor/tests/pngCheck.h"
#include "QuillmarkMonitor/uiLanguage.h"
#include "QuillmarkMonitor/uiStrings.h"
#include "QuillmarkUtil/core/wideText.h"
#include "QuillmarkUtil/ipc/stopSignal.h"
#include "testsupport/logFixture.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace {
void useEnglish() {
    LanguageCode.store(languageEnglish);
    loadUiStrings();
}

TEST(ScreenshotNameTest, PiecesInOrderWithinTheBuffer) {
    const std::wstring longDesktop = L"C:\\" + std::wstring(505, L'd');
    struct Case {
        std::wstring desktop;
        std::wstring word;
        std::wstring time;
        std::wstring expected;
    };
    const Case cases[] = {
        {L"C:\\users\\root\\Desktop", L"Screenshots", L"2024-05-20 11-00-37",
         L"C:\\users\\root\\Desktop\\VelmoraQuillmark Screenshots 2024-05-20 11-00-37.png"},
        {L"D:\\桌面", L"螢幕截圖", L"2031-12-01 00-00-09", L"D:\\桌面\\VelmoraQuillmark 螢幕截圖 2031-12-01 00-00-09.png"},
        {L"C:\\d", L"Screenshots", L"Unknow time", L"C:\\d\\VelmoraQuillmark Screenshots Unknow time.png"},
        // Cut at 511 characters, not run past the buffer.
        {longDesktop, L"Screenshots", L"2024-05-20 11-00-37",
         (longDesktop + L"\\VelmoraQuillmark Screenshots 2024-05-20 11-00-37.png").substr(0, SCREENSHOT_NAME_ROOM - 1)},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(wideToUtf8(test.expected.c_str()));
        std::vector<wchar_t> name(SCREENSHOT_NAME_ROOM + 8, L'#');
        screenshotFileName(name.data(), test.desktop.c_str(), test.word.c_str(), test.time.c_str());
        EXPECT_EQ(std::wstring(name.data()), test.expected);
        EXPECT_EQ(name[SCREENSHOT_NAME_ROOM], L'#');
    }
}

TEST(LocalTimeTextTest, IsTheLocalTimeWithDashes) {
    const time_t before = time(nullptr);
    char* text = getLocalTimeString();
    const time_t after = time(nullptr);
    ASSERT_NE(text, nullptr);
    const std::string made(text);
    free(text);
    std::vector<std::string> allowed;
    for (time_t moment = before; moment <= after; moment++) {
        struct tm local = {};
        localtime_s(&local, &moment);
        char expected[64];
        strftime(expected, sizeof expected, "%Y-%m-%d %H-%M-%S", &local);
        allowed.push_back(expected);
    }
    EXPECT_NE(std::find(allowed.begin(), allowed.end(), made), allowed.end()) << made;
}

// A visible window of one colour, to find in the capture.
struct ColourWindow {
    HWND window = nullptr;
    HBRUSH brush = nullptr;
    static LRESULT CALLBACK proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_ERASEBKGND) {
            RECT area;
            GetClientRect(hwnd, &area);
            FillRect(reinterpret_cast<HDC>(wParam), &area, reinterpret_cast<HBRUSH>(GetClassLongPtrW(hwnd, GCLP_HBRBACKGROUND)));
            return 1;
        }
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    ColourWindow(COLORREF colour, int x, int y, int size) {
        brush = CreateSolidBrush(colour);
        WNDCLASSW windowClass = {};
        windowClass.lpfnWndProc = proc;
        windowClass.hbrBackground = brush;
        windowClass.lpszClassName = L"screenshotTestColour";
        RegisterClassW(&windowClass);
        window = CreateWindowExW(WS_EX_TOPMOST, windowClass.lpszClassName, L"", WS_POPUP | WS_VISIBLE, x, y, size,
                                 size, nullptr, nullptr, nullptr, nullptr);
        UpdateWindow(window);
        pump(500);
    }
    static void pump(DWORD milliseconds) {
        const DWORD end = GetTickCount() + milliseconds;
        while (GetTickCount() < end) {
            MSG message;
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
            Sleep(20);
        }
    }
    ~ColourWindow() {
        DestroyWindow(window);
        UnregisterClassW(L"screenshotTestColour", nullptr);
        DeleteObject(brush);
    }
};

// The colour of one pixel of an image file, read back through GDI+.
bool pixelOf(const std::wstring& path, int x, int y, Gdiplus::ARGB& output) {
    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok) return false;
    Gdiplus::GpBitmap* bitmap = nullptr;
    bool read = false;
    if (Gdiplus::DllExports::GdipCreateBitmapFromFile(path.c_str(), &bitmap) == Gdiplus::Ok) {
        read = Gdiplus::DllExports::GdipBitmapGetPixel(bitmap, x, y, &output) == Gdiplus::Ok;
        Gdiplus::DllExports::GdipDisposeImage(bitmap);
    }
    Gdiplus::GdiplusShutdown(token);
    return read;
}

TEST(ScreenshotTest, SavesOnePngOfTheScreenOnTheDesktop) {
    useEnglish();
    removeScreenshots();
    ColourWindow marker(RGB(200, 30, 40), 100, 120, 200);
    saveScreenshot();

    const std::vector<std::wstring> files = screenshotFiles();
    ASSERT_EQ(files.size(), 1u);
    const std::wregex pattern(L"VelmoraQuillmark Screenshots \\d{4}-\\d\\d-\\d\\d \\d\\d-\\d\\d-\\d\\d\\.png");
    EXPECT_TRUE(std::regex_match(files[0], pattern)) << wideToUtf8(files[0].c_str());

    const std::wstring path = desktopFolder() + L"\\" + files[0];
    const PngHeader header = readPngHeader(readWholeFile(path));
    ASSERT_TRUE(header.valid);
    EXPECT_EQ(header.width, static_cast<uint32_t>(GetSystemMetrics(SM_CXSCREEN)));
    EXPECT_EQ(header.height, static_cast<uint32_t>(GetSystemMetrics(SM_CYSCREEN)));
    Gdiplus::ARGB inside = 0;
    ASSERT_TRUE(pixelOf(path, 200, 220, inside));
    EXPECT_EQ(inside & 0xFFFFFF, 0xC81E28u);
    removeScreenshots();
}

// Last test of the program: it ends the watcher with the stop signal.
TEST(ScreenshotWatcherTest, PrintScreenSavesOneFileOnlyWhileOn) {
    useEnglish();
    removeScreenshots();
    isScreenShot.store(false);
    // Ends the watcher with the stop signal however the test ends.
    struct Watcher {
        std::thread thread{screenshotWatcher};
        ~Watcher() {
            signalStop();
            if (thread.joinable()) thread.join();
        }
    } watcher;

    pressPrintScreen(300);
    Sleep(2000);
    EXPECT_TRUE(screenshotFiles().empty());

    isScreenShot.store(true);
    // Held for two seconds: still one file.
    pressPrintScreen(2000);
    Sleep(2000);
    const std::vector<std::wstring> files = screenshotFiles();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(readPngHeader(readWholeFile(desktopFolder() + L"\\" + files[0])).valid);

    signalStop();
    const DWORD stopping = GetTickCount();
    watcher.thread.join();
    EXPECT_LT(GetTickCount() - stopping, 1000u);
    removeScreenshots();
}
}  // namespace
