// The process-wide stop signal. The flag goes from clear to set once and is
// never cleared; every thread of a program reads it without a lock and treats
// it as the order to end. The mutex guards only the wait on the condition, so
// a waiter cannot miss the wake. Platform-free; any thread may signal.
#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

extern std::atomic<uint8_t> stopFlag;
extern std::mutex stopMutex;
extern std::condition_variable stopCondition;

// Waits up to the duration or until the stop signal, whichever comes first; an
// early wake returns without waiting again.
void interruptibleSleep(uint64_t inputMilliseconds);
void signalStop();
