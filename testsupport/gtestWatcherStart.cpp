// Linked into every GoogleTest program of the Windows build.
//
// On Windows GoogleTest keeps its per-thread values (a SCOPED_TRACE, the
// reporter of a failure) with a watcher thread per thread, which it starts the
// first time the thread touches one. A process that ends while a thread of it
// is still starting is ended by SIGSEGV under Wine 8 (after "[  PASSED  ]"), so
// a short program whose first SCOPED_TRACE comes just before its end fails now
// and then on a loaded machine. The main thread's watcher is therefore started
// before the tests, and they begin once it runs: a TLS callback sees every
// thread that reaches its start.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>

#include "testsupport/waitUntil.h"

namespace {
std::atomic<long> threadsStarted{0};

void NTAPI countThreadStart(PVOID, DWORD inputReason, PVOID) {
    if (inputReason == DLL_THREAD_ATTACH) threadsStarted.fetch_add(1);
}

// The C runtime calls the callbacks of the .CRT$XL? sections for each thread.
extern "C" __attribute__((section(".CRT$XLQ"), used)) const PIMAGE_TLS_CALLBACK quillmarkThreadStartCallback =
    countThreadStart;

class WatcherStarted : public testing::Environment {
public:
    void SetUp() override {
        const long before = threadsStarted.load();
        { SCOPED_TRACE("starts this thread's watcher"); }
        // A bound that catches a hang only: a thread starts in milliseconds.
        if (!waitUntil([before] { return threadsStarted.load() > before; }, 60000))
            ADD_FAILURE() << "GoogleTest's watcher thread of the main thread did not start";
    }
};

const testing::Environment* const watcherStarted = testing::AddGlobalTestEnvironment(new WatcherStarted);
}  // namespace
