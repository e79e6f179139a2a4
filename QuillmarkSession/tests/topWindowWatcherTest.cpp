// The top-window watcher with real windows (run under Xvfb): windows that
// appear during a watch become top-most, earlier ones do not.
#include <windows.h>

#include <string>
#include <vector>

#include "Quillmark/topWindowWatcher.h"
#include "QuillmarkSession/tests/sessionTestSupport.h"
#include "testsupport/processRunner.h"

namespace {
const wchar_t windowClassName[] = L"QuillmarkWatchedWindow";

HWND openWindow(const wchar_t* inputTitle, bool inputVisible = true) {
    static bool registered = false;
    if (!registered) {
        WNDCLASSW windowClass = {};
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = windowClassName;
        registered = RegisterClassW(&windowClass) != 0;
    }
    return CreateWindowExW(0, windowClassName, inputTitle, WS_OVERLAPPEDWINDOW | (inputVisible ? WS_VISIBLE : 0), 20,
                           20, 200, 100, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
}

bool topMost(HWND inputWindow) { return (GetWindowLongW(inputWindow, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

// Whether the window becomes top-most within two seconds (the watcher looks
// every 300 ms), answering this thread's messages meanwhile.
bool becomesTopMost(HWND inputWindow) {
    for (int i = 0; i < 20 && !topMost(inputWindow); i++) pumpMessages(100);
    return topMost(inputWindow);
}

HWND waitForWindow(const wchar_t* inputTitle) {
    for (int i = 0; i < 100; i++) {
        HWND window = FindWindowW(nullptr, inputTitle);
        if (window != nullptr) return window;
        Sleep(50);
    }
    return nullptr;
}
}  // namespace

TEST(TopWindowWatcher, RaisesOnlyWindowsThatAppearDuringTheWatch) {
    LogFixture log;
    log.enable("QuillmarkSession");
    HWND before = openWindow(L"Opened before");
    ASSERT_NE(before, nullptr) << "no display: run under Xvfb";
    StartTopWindowWatch(GetCurrentProcessId(), false);
    HWND dialog = openWindow(L"PIN entry");
    HWND inputMethod = openWindow(L"Default IME");
    HWND inputMethodUi = openWindow(L"MSCTFIME UI");
    // The watcher asks this thread's windows for their titles: keep answering.
    EXPECT_TRUE(becomesTopMost(dialog));
    pumpMessages(700);
    StopTopWindowWatch();

    EXPECT_FALSE(topMost(before));
    EXPECT_FALSE(topMost(inputMethod));
    EXPECT_FALSE(topMost(inputMethodUi));
    EXPECT_EQ(log.linesContaining("Set UI top: PIN entry").size(), 1u) << "raised once per watch";
    for (HWND window : {before, dialog, inputMethod, inputMethodUi}) DestroyWindow(window);
}

TEST(TopWindowWatcher, OtherProcessesOnlyWithAllWindows) {
    struct Case {
        bool allWindows;
        const wchar_t* title;
    };
    const Case cases[] = {{false, L"Other process, own windows only"}, {true, L"Other process, all windows"}};
    for (const Case& c : cases) {
        StartTopWindowWatch(GetCurrentProcessId(), c.allWindows);
        ChildProcess other = startHelper(L"windowOpener.exe", L"\"" + std::wstring(c.title) + L"\" 3000");
        HWND window = waitForWindow(c.title);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(becomesTopMost(window), c.allWindows);
        StopTopWindowWatch();
        other.kill();
    }
}

TEST(TopWindowWatcher, ListGrowsAndKeepsItsCapacity) {
    LogFixture log;
    log.enable("QuillmarkSession");
    std::vector<HWND> windows;
    for (int i = 0; i < 300; i++) windows.push_back(openWindow(L"hidden", false));
    StartTopWindowWatch(GetCurrentProcessId(), false);
    StopTopWindowWatch();
    EXPECT_TRUE(log.contains("Resize WNDListSize to 512"));
    EXPECT_EQ(topWindowListCapacity(), 512u);
    for (HWND window : windows) DestroyWindow(window);
    StartTopWindowWatch(GetCurrentProcessId(), false);
    StopTopWindowWatch();
    EXPECT_EQ(topWindowListCapacity(), 512u);
}

// Through the dispatcher: the adapter's dialog opened during the call is raised
// when the page asks for it, and only then.
class TopWindowRequest : public SessionLayerTest {};

TEST_F(TopWindowRequest, AdapterDialogIsRaisedWhenThePageAsks) {
    HWND before = openWindow(L"Browser");
    ASSERT_NE(before, nullptr) << "no display: run under Xvfb";
    std::string id = openSession();
    struct Case {
        const char* flag;
        bool raised;
    };
    const Case cases[] = {{"topuidetect", true}, {"topuialldetect", true}, {"nothing", false}};
    for (const Case& c : cases) {
        Answer answer = dispatch({{"SessionId", id}, {"FunctionName", "OpenWindow"}, {"title", c.flag},
                                  {c.flag, "true"}});
        HWND dialog = reinterpret_cast<HWND>(static_cast<uintptr_t>(strtoull(answer["result"].c_str(), nullptr, 10)));
        ASSERT_TRUE(IsWindow(dialog)) << c.flag << ": " << answer["result"];
        EXPECT_EQ(topMost(dialog), c.raised) << c.flag;
    }
    EXPECT_FALSE(topMost(before));
    DestroyWindow(before);
}
