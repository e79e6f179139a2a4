// The hidden key sequences typed as real keyboard input (SendInput) while the
// About box is open: each switches debug mode and closes the box, a key held
// down counts once, and keys typed while no box is open are not read.
// Runs in a Wine prefix of its own (desktopPrefix.sh): debug mode writes the
// user's temporary folder and the desktop.
#include "QuillmarkMonitor/tests/monitorTestSupport.h"
#include "QuillmarkMonitor/aboutBox.h"
#include "QuillmarkMonitor/cheatCode.h"
#include "QuillmarkMonitor/debugEvent.h"
#include "QuillmarkMonitor/debugMode.h"
#include "QuillmarkMonitor/monitorValues.h"
#include "QuillmarkMonitor/uiLanguage.h"
#include "QuillmarkUtil/core/files.h"
#include "QuillmarkUtil/core/textTools.h"
#include "QuillmarkUtil/ipc/stopSignal.h"
#include "testsupport/logFixture.h"
#include "testsupport/waitUntil.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {
const DWORD boxTimeoutMs = 15000;
const DWORD closeTimeoutMs = 5000;
// Keys typed where nobody reads them stay down, and up, long enough for a
// poller on a loaded machine to have seen them, were it reading.
const DWORD keyDownMs = 400;
const DWORD keyGapMs = 250;
// The poller samples the keys: a key it must read stays down until its line
// is logged (the poller then waits for the key to come up), which on a slow
// machine can take several scans. It has no sign for seeing a key come up, so
// the same key again waits this long after the release: many of its 50 ms steps.
const DWORD sameKeyGapMs = 1000;
// A key that SendInput pressed is down only in Wine's own key state, not in
// the X server's. When X focus comes to a window of the program (the box
// appearing, being brought forward), Wine takes the keys X reports as down
// for the truth, and a key pressed just before reads as up from then on; a
// poller thread that first reads the keys while one is down takes it as
// already seen as well. Either way the press is lost, not late: a key whose
// line has not come within this long is released and pressed again, up to
// the number of presses below.
const DWORD pressSeenMs = 5000;
const int pressesPerKey = 6;
const auto* const shutdown = ::testing::AddGlobalTestEnvironment(new MonitorShutdown);

void sendKey(int32_t inputKey, bool inputUp) {
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = static_cast<WORD>(inputKey);
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(static_cast<UINT>(inputKey), MAPVK_VK_TO_VSC));
    const bool extended = inputKey >= VK_PRIOR && inputKey <= VK_DOWN;
    input.ki.dwFlags = (inputUp ? KEYEVENTF_KEYUP : 0) | (extended ? KEYEVENTF_EXTENDEDKEY : 0);
    SendInput(1, &input, sizeof input);
}

// Types the keys where no poller reads them.
void typeUnreadKeys(const std::vector<int32_t>& inputKeys) {
    for (int32_t key : inputKeys) {
        sendKey(key, false);
        Sleep(keyDownMs);
        sendKey(key, true);
        Sleep(keyGapMs);
    }
}

// Types the keys for the open box's poller: each stays down until the log has
// its line, and the key at heldIndex at least heldMs. False when a key was not read.
bool typeKeys(const LogFixture& inputLog, const std::vector<int32_t>& inputKeys, int inputHeldIndex = -1,
              DWORD inputHeldMs = 0) {
    for (size_t i = 0; i < inputKeys.size(); ++i) {
        if (i > 0 && inputKeys[i] == inputKeys[i - 1]) Sleep(sameKeyGapMs);
        const size_t before = inputLog.linesContaining("User pressed: ").size();
        const auto lineCame = [&] { return inputLog.linesContaining("User pressed: ").size() > before; };
        ULONGLONG pressed = 0;
        bool seen = false;
        for (int press = 0; press < pressesPerKey && !seen; ++press) {
            if (press > 0) {
                std::printf("key %X: no line within %lu ms, pressed again\n", static_cast<unsigned>(inputKeys[i]),
                            static_cast<unsigned long>(pressSeenMs));
                sendKey(inputKeys[i], true);
            }
            pressed = GetTickCount64();
            sendKey(inputKeys[i], false);
            seen = waitUntil(lineCame, pressSeenMs);
        }
        if (static_cast<int>(i) == inputHeldIndex) {
            const ULONGLONG held = GetTickCount64() - pressed;
            if (held < inputHeldMs) Sleep(static_cast<DWORD>(inputHeldMs - held));
        }
        sendKey(inputKeys[i], true);
        if (!seen) return false;
    }
    return true;
}

std::vector<int32_t> registeredKeys(size_t inputIndex) {
    const CheatCode* code = cheatCodes[inputIndex];
    return std::vector<int32_t>(code->keys, code->keys + code->length);
}

// Lines that read the key: they end with its code ("4" must not count "4D").
size_t linesOfKey(const LogFixture& inputLog, int32_t inputKey) {
    char text[32];
    snprintf(text, sizeof text, "User pressed: %X", static_cast<unsigned>(inputKey));
    const std::string ending = text;
    size_t count = 0;
    for (const std::string& line : inputLog.lines())
        count += line.size() >= ending.size() && line.compare(line.size() - ending.size(), ending.size(), ending) == 0;
    return count;
}

struct Typed {
    bool shown = false;
    bool closedByItself = false;
};

// Opens the About box on this thread (as the monitor's window thread does);
// another thread types the keys into it and waits for it to close, pressing
// OK itself when it does not.
Typed typeWhileBoxIsOpen(const std::function<void()>& inputTyping) {
    Typed typed;
    std::thread typist([&typed, &inputTyping] {
        HWND window = waitForWindow(ABOUT_BOX_CAPTION, boxTimeoutMs);
        if (!window) return;
        typed.shown = true;
        SetForegroundWindow(window);
        inputTyping();
        typed.closedByItself = waitUntilGone(window, closeTimeoutMs);
        if (!typed.closedByItself) clickOk(window);
    });
    ShowMonitorAbout();
    typist.join();
    return typed;
}

class KeyTypingTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        useDataFolder(freshFolder(L"data"));
        copyString(monitorLogPrefix, monitorTextRoom, "QuillmarkMonitor-KEYTEST_SID");
        makeLogSettingsPath();
        makeDebugSettingsText();
        openOrCreateDebugStatusUpdateEvent();
        LanguageCode.store(languageEnglish);
    }
    void SetUp() override { ASSERT_TRUE(log.enable()); }
    bool settingsFileExists() const { return fileExists(logSettingsPath); }
    size_t pressedLines() const { return log.linesContaining("User pressed: ").size(); }

    // Logging comes from the settings file beside the test program, found
    // before the one in the temporary folder; stopDebugMode switches it off.
    LogFixture log;
};

TEST_F(KeyTypingTest, EachSequenceSwitchesDebugModeOnlyWhileTheBoxIsOpen) {
    ASSERT_FALSE(debugModeOn.load());
    ASSERT_FALSE(settingsFileExists());

    // The first box registers the three sequences and starts the poller.
    // Its first key, held down for a while, is read once.
    Typed typed = typeWhileBoxIsOpen([this] { EXPECT_TRUE(typeKeys(log, registeredKeys(0), 5, 1500)); });
    ASSERT_TRUE(typed.shown);
    ASSERT_EQ(cheatCodeCount, 3u);
    EXPECT_EQ(cheatCodes[0]->length, 12);
    EXPECT_EQ(cheatCodes[1]->length, 6);
    EXPECT_EQ(cheatCodes[2]->length, 10);
    EXPECT_TRUE(typed.closedByItself);
    EXPECT_TRUE(debugModeOn.load());
    EXPECT_TRUE(settingsFileExists());
    const int32_t heldKey = cheatCodes[0]->keys[5];
    size_t heldKeyInSequence = 0;
    for (int32_t key : registeredKeys(0)) heldKeyInSequence += key == heldKey;
    EXPECT_EQ(linesOfKey(log, heldKey), heldKeyInSequence);
    EXPECT_EQ(pressedLines(), 12u);

    // No box open: the same keys, and another sequence, are not read.
    const size_t before = pressedLines();
    typeUnreadKeys(registeredKeys(0));
    typeUnreadKeys(registeredKeys(1));
    Sleep(500);
    EXPECT_EQ(pressedLines(), before);
    EXPECT_TRUE(debugModeOn.load());
    EXPECT_TRUE(settingsFileExists());

    // Each sequence typed in a new box switches it again, the first one too.
    const size_t order[] = {0, 1, 2, 0};
    bool expectedOn = true;
    for (size_t index : order) {
        SCOPED_TRACE(testing::Message() << "sequence " << index);
        typed = typeWhileBoxIsOpen([this, index] { EXPECT_TRUE(typeKeys(log, registeredKeys(index))); });
        expectedOn = !expectedOn;
        ASSERT_TRUE(typed.shown);
        EXPECT_TRUE(typed.closedByItself);
        EXPECT_EQ(debugModeOn.load(), expectedOn);
        EXPECT_EQ(settingsFileExists(), expectedOn);
        if (!log.enable()) ADD_FAILURE() << "logging did not come back";
    }
}

TEST_F(KeyTypingTest, AnInterruptedSequenceMatchesOnlyWhenTypedAgainWhole) {
    const bool wasOn = debugModeOn.load();
    Typed typed = typeWhileBoxIsOpen([this] {
        std::vector<int32_t> keys = registeredKeys(2);
        keys.insert(keys.begin() + 4, 'Z');
        EXPECT_TRUE(typeKeys(log, keys));
    });
    ASSERT_TRUE(typed.shown);
    EXPECT_FALSE(typed.closedByItself);
    EXPECT_EQ(debugModeOn.load(), wasOn);

    typed = typeWhileBoxIsOpen([this] {
        std::vector<int32_t> keys = registeredKeys(2);
        std::vector<int32_t> broken(keys.begin(), keys.begin() + 4);
        broken.push_back('Z');
        broken.insert(broken.end(), keys.begin(), keys.end());
        EXPECT_TRUE(typeKeys(log, broken));
    });
    ASSERT_TRUE(typed.shown);
    EXPECT_TRUE(typed.closedByItself);
    EXPECT_EQ(debugModeOn.load(), !wasOn);
}
}  // namespace
