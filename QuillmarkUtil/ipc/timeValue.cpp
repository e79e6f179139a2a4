// IPC time value from the system clock (see timeValue.h).
#include "QuillmarkUtil/ipc/timeValue.h"
#include "QuillmarkUtil/core/report.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

uint64_t getTimeValue() {
    // system_clock counts from the Unix epoch on every platform we build for.
    auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
        std::chrono::system_clock::now().time_since_epoch()).count();
    return seconds < 0 ? 0 : static_cast<uint64_t>(seconds);
}

char* timeValueHex(uint64_t inputTimeValue) {
    char* text = static_cast<char*>(calloc(32, 1));
    if (!text) {
        QM_ALLOC_FAIL();
        return nullptr;
    }
    snprintf(text, 32, "%llx", static_cast<unsigned long long>(inputTimeValue));
    return text;
}

char* getTimeValueHex() { return timeValueHex(getTimeValue()); }
