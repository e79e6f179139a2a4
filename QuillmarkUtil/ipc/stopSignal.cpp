// The process-wide stop signal (see stopSignal.h).
#include "QuillmarkUtil/ipc/stopSignal.h"

#include <chrono>

std::atomic<uint8_t> stopFlag{0};
std::mutex stopMutex;
std::condition_variable stopCondition;

void interruptibleSleep(uint64_t inputMilliseconds) {
    // Bounded so that now + duration cannot overflow the clock; callers wait far less.
    const uint64_t longestWait = 0x7FFFFFFF;
    if (inputMilliseconds > longestWait) inputMilliseconds = longestWait;
    std::unique_lock<std::mutex> guard(stopMutex);
    if (stopFlag.load() == 0) {
        stopCondition.wait_for(guard, std::chrono::milliseconds(static_cast<int64_t>(inputMilliseconds)));
    }
}

void signalStop() {
    {
        std::lock_guard<std::mutex> guard(stopMutex);
        stopFlag.exchange(1);
    }
    stopCondition.notify_all();
}
