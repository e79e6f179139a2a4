// The debug-mode watch loop on a real event: each pulse switches logging once,
// also a pulse whose reset comes late (a pulser held up between its set and
// its reset on a busy machine).
#include "QuillmarkUtil/ipc/debugModeEvent.h"
#include "QuillmarkUtil/ipc/stopSignal.h"
#include "testsupport/logFixture.h"
#include "testsupport/waitUntil.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <thread>

namespace {
TEST(DebugModeEventTest, EachPulseSwitchesOnceHoweverLateItsReset) {
    LogFixture log;
    ASSERT_TRUE(log.enable("WatchTest"));
    HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ASSERT_NE(event, nullptr);
    std::atomic<bool> logState{true};
    std::thread watcher([&] { watchDebugModeEvent(event, logState, "WatchTest"); });

    // Set for many of the loop's 100 ms steps before the reset.
    const bool expected[] = {false, true};
    for (bool state : expected) {
        SetEvent(event);
        ASSERT_TRUE(waitUntil([&] { return logState.load() == state; }, 30000));
        Sleep(600);
        ResetEvent(event);
        Sleep(300);
        EXPECT_EQ(logState.load(), state);
    }
    EXPECT_EQ(log.linesContaining("[WatchTest][Normal] Log state: Disable").size(), 1u);
    // The first from enable(), the second from the second pulse.
    EXPECT_EQ(log.linesContaining("[WatchTest][Normal] Log state: Enable").size(), 2u);

    signalStop();
    watcher.join();
    CloseHandle(event);
}
}  // namespace
