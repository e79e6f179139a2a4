// The tray icon (record, images, add, modify, delete) with a hidden window
// under Xvfb, and the sweep of the notification area over windows of the
// test that stand in for the shell's.
#include "QuillmarkMonitor/keeperState.h"
#include "QuillmarkMonitor/tests/keeperHarness.h"
#include "QuillmarkMonitor/trayArea.h"
#include "QuillmarkMonitor/trayIcon.h"
#include "QuillmarkMonitor/trayIconIds.h"
#include "testsupport/logFixture.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

namespace {
struct IconImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // BGRA, top row first
};

// The colour image of an icon; empty when the handle is not a live icon.
IconImage imageOf(HICON inputIcon) {
    IconImage image;
    ICONINFO info = {};
    if (!inputIcon || !GetIconInfo(inputIcon, &info)) return image;
    BITMAP bitmap = {};
    if (info.hbmColor && GetObjectW(info.hbmColor, sizeof bitmap, &bitmap)) {
        BITMAPINFO format = {};
        format.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        format.bmiHeader.biWidth = bitmap.bmWidth;
        format.bmiHeader.biHeight = -bitmap.bmHeight;
        format.bmiHeader.biPlanes = 1;
        format.bmiHeader.biBitCount = 32;
        format.bmiHeader.biCompression = BI_RGB;
        image.pixels.resize(static_cast<size_t>(bitmap.bmWidth) * bitmap.bmHeight);
        HDC screen = GetDC(nullptr);
        if (GetDIBits(screen, info.hbmColor, 0, bitmap.bmHeight, image.pixels.data(), &format, DIB_RGB_COLORS)) {
            image.width = bitmap.bmWidth;
            image.height = bitmap.bmHeight;
        } else {
            image.pixels.clear();
        }
        ReleaseDC(nullptr, screen);
    }
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    return image;
}

IconImage resourceImage(int inputId) {
    HICON icon = static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(inputId), IMAGE_ICON, 0, 0, LR_DEFAULTCOLOR));
    IconImage image = imageOf(icon);
    if (icon) DestroyIcon(icon);
    return image;
}

bool recordIsClear() {
    static const NOTIFYICONDATAW clear = {};
    return memcmp(&trayIconData, &clear, sizeof clear) == 0;
}

// ---- The images ---------------------------------------------------------------
const int iconIds[] = {IDI_MONITOR_ICON, IDI_SERVICE_RUNNING, IDI_SERVICE_STOPPED};

class TrayIconImageTest : public ::testing::TestWithParam<int> {};

TEST_P(TrayIconImageTest, IsOne48PixelImageWithAlphaOfItsOwn) {
    const IconImage image = resourceImage(GetParam());
    ASSERT_EQ(image.width, 48);
    ASSERT_EQ(image.height, 48);
    bool transparent = false;
    bool opaque = false;
    for (uint32_t pixel : image.pixels) {
        transparent = transparent || (pixel >> 24) == 0;
        opaque = opaque || (pixel >> 24) == 0xFF;
    }
    EXPECT_TRUE(transparent && opaque) << "32-bit image with an alpha channel";
    for (int other : iconIds) {
        if (other != GetParam()) {
            EXPECT_NE(resourceImage(other).pixels, image.pixels) << other;
        }
    }
    // The About box loads it the plain way.
    EXPECT_NE(LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(GetParam())), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Tray, TrayIconImageTest, ::testing::ValuesIn(iconIds));

// ---- The record and the shell ---------------------------------------------------
class TrayIconTest : public ::testing::Test {
protected:
    void SetUp() override { mainProgramRunning.store(false); }
    std::optional<TrayWindowThread> window;
};

TEST_F(TrayIconTest, CreationFillsTheRecordAndAddsTheIcon) {
    window.emplace();
    ASSERT_NE(window->window(), nullptr);
    EXPECT_TRUE(window->iconAdded());
    EXPECT_EQ(trayIconData.cbSize, 956u);
    EXPECT_EQ(trayIconData.hWnd, window->window());
    EXPECT_EQ(trayIconData.uID, 0u);
    EXPECT_EQ(trayIconData.uCallbackMessage, 0x401u);
    EXPECT_EQ(trayIconData.uFlags, static_cast<UINT>(NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_STATE | NIF_INFO));
    EXPECT_STREQ(trayIconData.szTip, L"VelmoraQuillmark");
    EXPECT_EQ(trayIconData.szInfo[0], L'\0');
    EXPECT_EQ(trayIconData.dwState, 0u);
    EXPECT_EQ(imageOf(trayIconData.hIcon).pixels, resourceImage(IDI_MONITOR_ICON).pixels);
}

struct ServiceStateCase {
    const char* name;
    bool (*show)();
    bool running;
    int iconId;
};

const ServiceStateCase serviceStateCases[] = {
    {"Running", setTrayRunning, true, IDI_SERVICE_RUNNING},
    {"Stopped", setTrayStopped, false, IDI_SERVICE_STOPPED},
};

class TrayServiceStateTest : public TrayIconTest, public ::testing::WithParamInterface<ServiceStateCase> {};

TEST_P(TrayServiceStateTest, ShowsTheStateAndDestroysThePreviousIcon) {
    const ServiceStateCase& stateCase = GetParam();
    window.emplace();
    ASSERT_TRUE(window->iconAdded());
    // From either state to this one, twice in a row as well.
    for (bool (*before)() : {setTrayRunning, setTrayStopped, stateCase.show}) {
        ASSERT_TRUE(before());
        HICON previous = trayIconData.hIcon;
        mainProgramRunning.store(!stateCase.running);
        EXPECT_TRUE(stateCase.show()) << "the shell took the change";
        EXPECT_EQ(mainProgramRunning.load(), stateCase.running);
        EXPECT_EQ(imageOf(trayIconData.hIcon).pixels, resourceImage(stateCase.iconId).pixels);
        EXPECT_TRUE(imageOf(previous).pixels.empty()) << "the replaced icon was destroyed";
    }
}

TEST_P(TrayServiceStateTest, BeforeTheWindowOnlyTheFlagChanges) {
    const ServiceStateCase& stateCase = GetParam();
    ASSERT_TRUE(recordIsClear());
    mainProgramRunning.store(!stateCase.running);
    EXPECT_FALSE(stateCase.show());
    EXPECT_EQ(mainProgramRunning.load(), stateCase.running);
    EXPECT_TRUE(recordIsClear());
}

INSTANTIATE_TEST_SUITE_P(Tray, TrayServiceStateTest, ::testing::ValuesIn(serviceStateCases),
                         [](const ::testing::TestParamInfo<ServiceStateCase>& info) { return info.param.name; });

TEST_F(TrayIconTest, AddedAgainAfterTheShellLostIt) {
    window.emplace();
    ASSERT_TRUE(window->iconAdded());
    ASSERT_TRUE(setTrayStopped());
    // A restarted shell knows no icon of ours.
    NOTIFYICONDATAW identity = trayIconData;
    ASSERT_TRUE(Shell_NotifyIconW(NIM_DELETE, &identity));
    EXPECT_FALSE(Shell_NotifyIconW(NIM_MODIFY, &identity));
    EXPECT_TRUE(addTrayIcon());
    EXPECT_TRUE(Shell_NotifyIconW(NIM_MODIFY, &identity)) << "the icon is back";
    EXPECT_EQ(imageOf(trayIconData.hIcon).pixels, resourceImage(IDI_SERVICE_STOPPED).pixels);
}

TEST_F(TrayIconTest, DeleteRemovesTheIconAndClearsTheRecord) {
    window.emplace();
    ASSERT_TRUE(window->iconAdded());
    ASSERT_TRUE(setTrayRunning());
    NOTIFYICONDATAW identity = trayIconData;
    HICON icon = trayIconData.hIcon;
    // The quit routine names the main window itself.
    trayIconData.hWnd = nullptr;
    EXPECT_TRUE(deleteTrayIcon(window->window()));
    EXPECT_TRUE(recordIsClear());
    EXPECT_TRUE(imageOf(icon).pixels.empty()) << "the icon was destroyed";
    EXPECT_FALSE(Shell_NotifyIconW(NIM_MODIFY, &identity)) << "the shell has no icon of ours";
    // A late change of the keeper does not bring a handle back into the record.
    EXPECT_FALSE(setTrayStopped());
    EXPECT_TRUE(recordIsClear());
}

// ---- The sweep ------------------------------------------------------------------
std::vector<std::pair<HWND, LPARAM>> mouseMoves;

LRESULT CALLBACK recordingProc(HWND inputWindow, UINT inputMessage, WPARAM inputWParam, LPARAM inputLParam) {
    if (inputMessage == WM_MOUSEMOVE && inputWParam == 0) mouseMoves.emplace_back(inputWindow, inputLParam);
    return DefWindowProcW(inputWindow, inputMessage, inputWParam, inputLParam);
}

// Windows of this test named like the shell's, each with a recording procedure.
class ShellStandIn {
public:
    ShellStandIn() {
        for (const wchar_t* name : {L"Shell_TrayWnd", L"TrayNotifyWnd", L"SysPager", L"NotifyIconOverflowWindow",
                                    L"QuillmarkTrayButton"}) {
            WNDCLASSW windowClass = {};
            windowClass.lpfnWndProc = recordingProc;
            windowClass.hInstance = GetModuleHandleW(nullptr);
            windowClass.lpszClassName = name;
            RegisterClassW(&windowClass);
        }
    }
    ~ShellStandIn() {
        for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) DestroyWindow(*it);
        for (const wchar_t* name : {L"Shell_TrayWnd", L"TrayNotifyWnd", L"SysPager", L"NotifyIconOverflowWindow",
                                    L"QuillmarkTrayButton"}) {
            UnregisterClassW(name, GetModuleHandleW(nullptr));
        }
    }
    HWND make(const wchar_t* inputClass, HWND inputParent, int inputWidth, int inputHeight) {
        // Top-level ones above any other of their class, so the lookup finds ours.
        HWND window = CreateWindowExW(inputParent ? 0 : WS_EX_TOPMOST, inputClass, L"",
                                      inputParent ? WS_CHILD : WS_POPUP, 0, 0, inputWidth, inputHeight, inputParent,
                                      nullptr, GetModuleHandleW(nullptr), nullptr);
        if (window) windows_.push_back(window);
        return window;
    }

private:
    std::vector<HWND> windows_;
};

struct SweepCase {
    const char* name;
    int width;
    int height;
    std::vector<std::pair<int, int>> moves;  // x, y in the order sent
};

const SweepCase sweepCases[] = {
    {"Empty", 0, 0, {}},
    {"OnePixel", 1, 1, {{0, 0}}},
    {"ExactlyOneStep", 5, 5, {{0, 0}}},
    {"OnePastAStep", 6, 11, {{0, 0}, {0, 5}, {0, 10}, {5, 0}, {5, 5}, {5, 10}}},
    {"Wide", 16, 3, {{0, 0}, {5, 0}, {10, 0}, {15, 0}}},
};

class TraySweepTest : public ::testing::TestWithParam<SweepCase> {
protected:
    void SetUp() override { mouseMoves.clear(); }
    ShellStandIn shell;
};

std::vector<std::pair<int, int>> positionsSentTo(HWND inputWindow) {
    std::vector<std::pair<int, int>> positions;
    for (const auto& move : mouseMoves) {
        if (move.first == inputWindow) positions.emplace_back(LOWORD(move.second), HIWORD(move.second));
    }
    return positions;
}

TEST_P(TraySweepTest, MovesTheMouseOverEveryFifthPixel) {
    const SweepCase& sweepCase = GetParam();
    HWND parent = shell.make(L"QuillmarkTrayButton", nullptr, 100, 100);
    HWND child = shell.make(L"QuillmarkTrayButton", parent, sweepCase.width, sweepCase.height);
    ASSERT_NE(child, nullptr);
    EXPECT_TRUE(sweepTrayChild(child, 0));
    EXPECT_EQ(positionsSentTo(child), sweepCase.moves);
}

// Through the shell's window chain: every child of the pager and of the
// overflow window is swept.
TEST_P(TraySweepTest, RefreshSweepsThePagerAndTheOverflowChildren) {
    const SweepCase& sweepCase = GetParam();
    HWND tray = shell.make(L"Shell_TrayWnd", nullptr, 200, 40);
    HWND notify = shell.make(L"TrayNotifyWnd", tray, 200, 40);
    HWND pager = shell.make(L"SysPager", notify, 200, 40);
    HWND overflow = shell.make(L"NotifyIconOverflowWindow", nullptr, 100, 100);
    const std::vector<HWND> buttons = {
        shell.make(L"QuillmarkTrayButton", pager, sweepCase.width, sweepCase.height),
        shell.make(L"QuillmarkTrayButton", pager, sweepCase.width, sweepCase.height),
        shell.make(L"QuillmarkTrayButton", overflow, sweepCase.width, sweepCase.height),
    };
    for (HWND button : buttons) ASSERT_NE(button, nullptr);
    LogFixture log;
    log.enable("QuillmarkMonitorTest");

    refreshTrayArea();
    for (HWND button : buttons) EXPECT_EQ(positionsSentTo(button), sweepCase.moves);
    // The chain's own windows are only searched, not swept.
    for (HWND frame : {tray, notify, pager, overflow}) EXPECT_TRUE(positionsSentTo(frame).empty());
    EXPECT_FALSE(log.contains("Get SysPager Error: "));
    EXPECT_FALSE(log.contains("Get NotifyIconOverflowWindow Error: "));
}

INSTANTIATE_TEST_SUITE_P(Tray, TraySweepTest, ::testing::ValuesIn(sweepCases),
                         [](const ::testing::TestParamInfo<SweepCase>& info) { return info.param.name; });

TEST(TraySweepFailureTest, MissingWindowsAreLoggedAndNothingElseHappens) {
    LogFixture log;
    log.enable("QuillmarkMonitorTest");
    mouseMoves.clear();
    // Under the test's desktop there is no pager chain and no overflow window.
    ASSERT_EQ(FindWindowExW(nullptr, nullptr, L"NotifyIconOverflowWindow", nullptr), nullptr);
    refreshTrayArea();
    EXPECT_TRUE(log.contains("[Error] Get SysPager Error: "));
    EXPECT_TRUE(log.contains("[Error] Get NotifyIconOverflowWindow Error: "));

    EXPECT_TRUE(sweepTrayChild(nullptr, 0));
    EXPECT_TRUE(log.contains("[Warning] NULL Handle, Error: "));
    EXPECT_TRUE(mouseMoves.empty());
}
}  // namespace
