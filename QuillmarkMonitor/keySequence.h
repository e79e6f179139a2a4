// Hidden key sequences: the record of one sequence and the matching of the
// newest typed keys against the registered sequences. Platform-free.
#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>

constexpr int32_t cheatCodeSlots = 64;      // at most 63 keys and a 0 after them
constexpr size_t keyHistoryLimit = 16;

struct CheatCode {
    int32_t keys[cheatCodeSlots];  // Windows virtual-key codes
    int32_t length;
    void (*callback)();
};

// Appends the key to the history (the oldest dropped beyond 16), then, for
// each sequence in order, compares its length of newest keys with it; on a
// match the history is emptied and the sequence's callback runs.
// Returns the matched sequence, or NULL.
const CheatCode* recordKeyPress(std::deque<int32_t>& history, int32_t inputKey,
                                CheatCode* const* inputCodes, size_t inputCount);
