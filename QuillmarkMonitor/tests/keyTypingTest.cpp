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

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {
const DWORD boxTimeoutMs = 15000;
const DWORD closeTimeoutMs = 5000;
// A scan of all key codes costs the poller one server call per code under
// Wine: keys stay down, and up, long enough for a loaded machine.
const DWORD keyDownMs = 400;
const DWORD keyGapMs = 250;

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

// Types the keys; the key at heldIndex stays down for heldMs.
void typeKeys(const std::vector<int32_t>& inputKeys, int inputHeldIndex = -1, DWORD inputHeldMs = 0) {
    for (size_t i = 0; i < inputKeys.size(); ++i) {
        sendKey(inputKeys[i], false);
        Sleep(static_cast<int>(i) == inputHeldIndex ? inputHeldMs : keyDownMs);
        sendKey(inputKeys[i], true);
        Sleep(keyGapMs);
    }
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
        Sleep(500);  // the poller looks at the keys every 50 ms once the box is open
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
    Typed typed = typeWhileBoxIsOpen([] {
        const std::vector<int32_t> keys = registeredKeys(0);
        typeKeys(keys, 5, 1500);
    });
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
    typeKeys(registeredKeys(0));
    typeKeys(registeredKeys(1));
    Sleep(500);
    EXPECT_EQ(pressedLines(), before);
    EXPECT_TRUE(debugModeOn.load());
    EXPECT_TRUE(settingsFileExists());

    // Each sequence typed in a new box switches it again, the first one too.
    const size_t order[] = {0, 1, 2, 0};
    bool expectedOn = true;
    for (size_t index : order) {
        SCOPED_TRACE(testing::Message() << "sequence " << index);
        typed = typeWhileBoxIsOpen([index] { typeKeys(registeredKeys(index)); });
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
    Typed typed = typeWhileBoxIsOpen([] {
        std::vector<int32_t> keys = registeredKeys(2);
        keys.insert(keys.begin() + 4, 'Z');
        typeKeys(keys);
    });
    ASSERT_TRUE(typed.shown);
    EXPECT_FALSE(typed.closedByItself);
    EXPECT_EQ(debugModeOn.load(), wasOn);

    typed = typeWhileBoxIsOpen([] {
        std::vector<int32_t> keys = registeredKeys(2);
        std::vector<int32_t> broken(keys.begin(), keys.begin() + 4);
        broken.push_back('Z');
        typeKeys(broken);
        typeKeys(keys);
    });
    ASSERT_TRUE(typed.shown);
    EXPECT_TRUE(typed.closedByItself);
    EXPECT_EQ(debugModeOn.load(), !wasOn);
}
}  // namespace
