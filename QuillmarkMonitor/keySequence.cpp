// Matching typed keys against the hidden key sequences (see keySequence.h).
// Only the newest keys are compared, so a sequence broken by another key
// matches when it is typed again whole.
#include "QuillmarkMonitor/keySequence.h"

const CheatCode* recordKeyPress(std::deque<int32_t>& history, int32_t inputKey,
                                CheatCode* const* inputCodes, size_t inputCount) {
    history.push_back(inputKey);
    while (history.size() > keyHistoryLimit) history.pop_front();
    for (size_t i = 0; i < inputCount; ++i) {
        const CheatCode* code = inputCodes ? inputCodes[i] : nullptr;
        if (!code || code->length <= 0) continue;
        const size_t length = static_cast<size_t>(code->length);
        if (history.size() < length) continue;
        const size_t start = history.size() - length;
        bool equal = true;
        for (size_t k = 0; k < length && equal; ++k) equal = history[start + k] == code->keys[k];
        if (!equal) continue;
        history.clear();
        if (code->callback) code->callback();
        return code;
    }
    return nullptr;
}
