// Key sequence records and the matching of the newest typed keys against them.
#include "QuillmarkMonitor/cheatCode.h"
#include "QuillmarkMonitor/debugMode.h"
#include "QuillmarkMonitor/keySequence.h"
#include "testsupport/logFixture.h"
#include "testsupport/testLog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {
struct Freed {
    void operator()(CheatCode* code) const { free(code); }
};
using CodeHolder = std::unique_ptr<CheatCode, Freed>;

TEST(InitCheatCodeTest, KeysAreTakenUpToTheirZeroOrTheCapacity) {
    struct Case {
        std::vector<int32_t> keys;
        int32_t capacity;
        std::vector<int32_t> taken;
    };
    const Case cases[] = {
        {{'A', 'B', 'C', 0}, 4, {'A', 'B', 'C'}},
        {{'A', 'B', 'C', 0}, 2, {'A', 'B'}},
        {{'A', 0, 'C', 0}, 4, {'A'}},
        {{0}, 1, {}},
        {{'A'}, 0, {}},
        {{'A', 'B'}, 2, {'A', 'B'}},
    };
    for (const Case& c : cases) {
        CodeHolder code(initCheatCode(c.keys.data(), c.capacity));
        ASSERT_NE(code, nullptr);
        ASSERT_EQ(code->length, static_cast<int32_t>(c.taken.size()));
        for (size_t i = 0; i < c.taken.size(); ++i) EXPECT_EQ(code->keys[i], c.taken[i]);
        EXPECT_EQ(code->keys[code->length], 0);
        EXPECT_EQ(code->callback, toggleDebugMode);
    }
}

TEST(InitCheatCodeTest, SixtyThreeKeysFitAndSixtyFourAreRefused) {
    TestLog log;
    std::vector<int32_t> keys(70, 'K');
    CodeHolder longest(initCheatCode(keys.data(), 63));
    ASSERT_NE(longest, nullptr);
    EXPECT_EQ(longest->length, 63);
    EXPECT_EQ(longest->keys[63], 0);
    EXPECT_FALSE(log.contains(" Init cheat code error, input too long"));

    EXPECT_EQ(initCheatCode(keys.data(), 64), nullptr);
    EXPECT_EQ(initCheatCode(keys.data(), 70), nullptr);
    EXPECT_EQ(log.messagesContaining(" Init cheat code error, input too long").size(), 2u);

    EXPECT_EQ(initCheatCode(nullptr, 5), nullptr);
    EXPECT_EQ(log.messagesContaining("Parameter inputCheatCode is null at ").size(), 1u);
}

// Sequences for the matching, with callbacks that count.
int calls[2] = {};
void firstCalled() { ++calls[0]; }
void secondCalled() { ++calls[1]; }

CheatCode makeCode(const std::vector<int32_t>& keys, void (*callback)()) {
    CheatCode code = {};
    for (size_t i = 0; i < keys.size(); ++i) code.keys[i] = keys[i];
    code.length = static_cast<int32_t>(keys.size());
    code.callback = callback;
    return code;
}

TEST(RecordKeyPressTest, OnlyTheNewestKeysAreCompared) {
    CheatCode first = makeCode({'A', 'B', 'C'}, firstCalled);
    CheatCode second = makeCode({'B', 'C'}, secondCalled);
    CheatCode* codes[] = {&first, &second};
    struct Case {
        const char* typed;
        int firstCalls;
        int secondCalls;
    };
    const Case cases[] = {
        {"ABC", 1, 0},       // the first registered wins, and the history empties
        {"XYZABC", 1, 0},    // keys before the sequence do not matter
        {"ABXC", 0, 0},      // broken by another key
        {"ABXABC", 1, 0},    // typed again whole
        {"BC", 0, 1},
        {"ABCBC", 1, 1},     // the history was emptied after the first match
        {"ABCABC", 2, 0},
        {"AB", 0, 0},
        {"AABBCC", 0, 1},    // "B", "C" are the newest two after the first "C"
        {"CBA", 0, 0},
    };
    for (const Case& c : cases) {
        calls[0] = calls[1] = 0;
        std::deque<int32_t> history;
        for (const char* key = c.typed; *key; ++key) recordKeyPress(history, *key, codes, 2);
        EXPECT_EQ(calls[0], c.firstCalls) << c.typed;
        EXPECT_EQ(calls[1], c.secondCalls) << c.typed;
    }
}

TEST(RecordKeyPressTest, TheHistoryKeepsTheNewestSixteenKeys) {
    CheatCode code = makeCode({'Q'}, firstCalled);
    std::deque<int32_t> history;
    for (int32_t key = 1; key <= 40; ++key) {
        recordKeyPress(history, key, nullptr, 0);
        EXPECT_EQ(history.size(), std::min<size_t>(key, keyHistoryLimit));
        EXPECT_EQ(history.back(), key);
    }
    EXPECT_EQ(history.front(), 40 - 15);
    CheatCode* codes[] = {&code};
    calls[0] = 0;
    EXPECT_EQ(recordKeyPress(history, 'Q', codes, 1), &code);
    EXPECT_TRUE(history.empty());
    EXPECT_EQ(calls[0], 1);
}

TEST(RecordKeyPressTest, ASequenceLongerThanTheHistoryNeverMatches) {
    std::vector<int32_t> keys(17, 'Z');
    CheatCode code = makeCode(keys, firstCalled);
    CheatCode* codes[] = {&code};
    calls[0] = 0;
    std::deque<int32_t> history;
    for (int i = 0; i < 40; ++i) EXPECT_EQ(recordKeyPress(history, 'Z', codes, 1), nullptr);
    EXPECT_EQ(calls[0], 0);
}

TEST(RecordKeyPressTest, AbsentAndEmptySequencesArePassedOver) {
    CheatCode empty = makeCode({}, firstCalled);
    CheatCode real = makeCode({'A'}, secondCalled);
    CheatCode* codes[] = {nullptr, &empty, &real};
    calls[0] = calls[1] = 0;
    std::deque<int32_t> history;
    EXPECT_EQ(recordKeyPress(history, 'A', codes, 3), &real);
    EXPECT_EQ(calls[0], 0);
    EXPECT_EQ(calls[1], 1);
}
}  // namespace
