// The key sequences that switch debug mode and their poller (see cheatCode.h).
// The poller reads the keyboard only while the About box is open; a key held
// down counts once. The history survives a closed box, so a sequence begun in
// one About box may be finished in the next.
#include "QuillmarkMonitor/cheatCode.h"
#include "QuillmarkMonitor/aboutBox.h"
#include "QuillmarkMonitor/debugMode.h"
#include "QuillmarkUtil/core/log.h"
#include "QuillmarkUtil/core/report.h"
#include "QuillmarkUtil/core/textTools.h"
#include "QuillmarkUtil/ipc/stopSignal.h"

#include <windows.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <system_error>

CheatCode* cheatCodes[3] = {};
size_t cheatCodeCount = 0;
std::thread cheatCodePollerThread;

namespace {
std::atomic<bool> registered{false};

const DWORD closedBoxSleepMs = 200;
const DWORD scanSleepMs = 50;
const DWORD heldKeyStepMs = 50;

// The sequences, oldest key first: the product's name with "DBG" (12), a
// pattern of the arrow keys (6) and ten digits (10). Letters, digits and
// arrows only: Enter, Space and Escape would close the box.
const int32_t longSequence[] = {'Q', 'U', 'I', 'L', 'L', 'M', 'A', 'R', 'K', 'D', 'B', 'G'};
const int32_t shortSequence[] = {VK_UP, VK_UP, VK_DOWN, VK_DOWN, VK_LEFT, VK_RIGHT};
const int32_t digitSequence[] = {'8', '6', '2', '4', '6', '8', '0', '1', '3', '5'};

template <size_t N>
CheatCode* makeCheatCode(const int32_t (&inputKeys)[N]) {
    // Built on the stack with its 0, so the capacity is one more than the keys.
    int32_t keys[N + 1];
    for (size_t i = 0; i < N; ++i) keys[i] = inputKeys[i];
    keys[N] = 0;
    return initCheatCode(keys, static_cast<int32_t>(N + 1));
}

bool keyPressed(int inputCode) {
    return GetKeyState(inputCode) < 0;
}
}  // namespace

CheatCode* initCheatCode(const int32_t* inputCheatCode, int32_t inputCapacity) {
    if (!inputCheatCode) {
        QM_NULL_PARAM("inputCheatCode");
        return nullptr;
    }
    CheatCode* code = static_cast<CheatCode*>(allocZeroed(sizeof(CheatCode)));
    if (!code) {
        QM_ALLOC_FAIL();
        return nullptr;
    }
    int32_t taken = 0;
    while (taken < inputCapacity && inputCheatCode[taken] != 0) {
        if (taken == cheatCodeSlots - 1) {
            logError(" Init cheat code error, input too long", "");
            free(code);
            return nullptr;
        }
        code->keys[taken] = inputCheatCode[taken];
        ++taken;
    }
    code->keys[taken] = 0;
    code->length = taken;
    code->callback = toggleDebugMode;
    return code;
}

void registerCheatCodes() {
    if (registered.exchange(true)) return;
    CheatCode* made[] = {makeCheatCode(longSequence), makeCheatCode(shortSequence), makeCheatCode(digitSequence)};
    for (CheatCode* code : made)
        if (code) cheatCodes[cheatCodeCount++] = code;
    try {
        cheatCodePollerThread = std::thread(cheatCodePoller);
    } catch (const std::system_error& error) {
        logError("Start key sequence poller: ", error.what());
    }
}

void cheatCodePoller() {
    for (size_t i = 0; i < cheatCodeCount; ++i) cheatCodes[i]->keys[cheatCodes[i]->length] = 0;
    std::deque<int32_t> history;
    while (stopFlag.load() == 0) {
        if (aboutBoxClosed.load()) {
            interruptibleSleep(closedBoxSleepMs);
            continue;
        }
        for (int code = 1; code <= 254 && stopFlag.load() == 0; ++code) {
            if (!keyPressed(code)) continue;
            char text[16];
            snprintf(text, sizeof text, "%X", static_cast<unsigned>(code));
            logNormal("User pressed: ", text);
            while (keyPressed(code) && stopFlag.load() == 0) interruptibleSleep(heldKeyStepMs);
            recordKeyPress(history, code, cheatCodes, cheatCodeCount);
        }
        interruptibleSleep(scanSleepMs);
    }
}

void joinCheatCodePoller() {
    if (cheatCodePollerThread.joinable()) cheatCodePollerThread.join();
    for (size_t i = 0; i < cheatCodeCount; ++i) {
        free(cheatCodes[i]);
        cheatCodes[i] = nullptr;
    }
    cheatCodeCount = 0;
}
