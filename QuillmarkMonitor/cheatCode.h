// The three key sequences that switch debug mode and the thread that reads
// the keyboard while the About box is open. The list of sequences is written
// once, before the poller thread starts; the monitor's shutdown joins it.
#pragma once
#include <cstdint>
#include <thread>

#include "QuillmarkMonitor/keySequence.h"

// A zeroed heap record of the keys (up to the first 0 or capacity keys), with
// toggleDebugMode as callback; NULL for NULL keys, 64 keys or more, or no memory.
CheatCode* initCheatCode(const int32_t* inputCheatCode, int32_t inputCapacity);

// The registered sequences, in order.
extern CheatCode* cheatCodes[3];
extern size_t cheatCodeCount;
// The poller; started by the first registerCheatCodes.
extern std::thread cheatCodePollerThread;

// Once per process: builds and registers the three sequences and starts the poller.
void registerCheatCodes();
// Thread body: reads the keys while the About box is open, until the stop signal.
void cheatCodePoller();
// Joins the poller when it was started (after signalStop).
void joinCheatCodePoller();
