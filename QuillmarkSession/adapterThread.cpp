// The adapter thread (see adapterThread.h). Callers queue a work item and wait
// on its own event; the thread wakes on the queue event or on window messages.
#include "QuillmarkSession/adapterThread.h"

#include <windows.h>

#include <atomic>
#include <deque>
#include <mutex>

#include "QuillmarkUtil/core/log.h"

namespace {
struct WorkItem {
    const std::function<void()>* work;
    HANDLE done;
};

std::mutex startMutex;
std::mutex queueMutex;
std::deque<WorkItem*> queue;
HANDLE workReady = nullptr;
std::atomic<DWORD> adapterThreadId{0};

void runQueuedWork() {
    for (;;) {
        WorkItem* item;
        {
            std::lock_guard<std::mutex> hold(queueMutex);
            if (queue.empty()) return;
            item = queue.front();
            queue.pop_front();
        }
        (*item->work)();
        SetEvent(item->done);
    }
}

DWORD WINAPI adapterThreadMain(void*) {
    for (;;) {
        DWORD woke = MsgWaitForMultipleObjectsEx(1, &workReady, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        if (woke == WAIT_OBJECT_0) {
            runQueuedWork();
            continue;
        }
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return 0;
}

bool startAdapterThread() {
    std::lock_guard<std::mutex> hold(startMutex);
    if (adapterThreadId != 0) return true;
    if (workReady == nullptr) workReady = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    DWORD id = 0;
    HANDLE thread = workReady ? CreateThread(nullptr, 0, adapterThreadMain, nullptr, 0, &id) : nullptr;
    if (thread == nullptr) {
        logErrorInt("Adapter thread start failed: ", static_cast<int32_t>(GetLastError()));
        return false;
    }
    CloseHandle(thread);
    adapterThreadId = id;
    return true;
}
}  // namespace

bool onAdapterThread() {
    DWORD id = adapterThreadId.load();
    return id != 0 && GetCurrentThreadId() == id;
}

bool runOnAdapterThread(const std::function<void()>& inputWork) {
    if (onAdapterThread()) {
        // A call made from inside a work item must not wait for itself.
        inputWork();
        return true;
    }
    if (!startAdapterThread()) return false;
    WorkItem item{&inputWork, CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    if (item.done == nullptr) {
        logErrorInt("Adapter call event failed: ", static_cast<int32_t>(GetLastError()));
        return false;
    }
    {
        std::lock_guard<std::mutex> hold(queueMutex);
        queue.push_back(&item);
    }
    SetEvent(workReady);
    WaitForSingleObject(item.done, INFINITE);
    CloseHandle(item.done);
    return true;
}
