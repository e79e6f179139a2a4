// The process-wide handler of unhandled exceptions. Install sets the top-level
// filter (looked up in the system folder's kernel32); at a crash the filter
// runs the registered callbacks, newest first, each once, and then lets the
// system's own crash handling go on. Register may be called from any thread;
// Handle runs on the crashing thread without the registration lock, and only
// one thread runs the queue.
#pragma once
#include <windows.h>

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>

#include "platform/forensicCallBacks.h"
#include "platform/libraryLoader.h"
#include "platform/singleton.h"

namespace Orv::OS::Win32::Forensic::Detail {

class ExceptionHandler : public Core::Pattern::Singleton<ExceptionHandler, ExceptionHandler> {
public:
    virtual ~ExceptionHandler();

    // Sets TopLevelFilter as the process's top-level filter through a new UEF;
    // raises when SetUnhandledExceptionFilter cannot be found, and then the
    // handler installed before stays.
    void Install();
    // Appends a callback to the queue of the one handler.
    static void Register(CallBackEntry&& inputEntry);
    // Runs and removes the queued callbacks, newest first.
    void Handle(EXCEPTION_POINTERS* inputPointers);

    class UEF : public IHandler {
    public:
        explicit UEF(std::shared_ptr<Utility::LibraryLoader> inputKernel32);
        void Install() override;

    private:
        using SetFilterFunction = LPTOP_LEVEL_EXCEPTION_FILTER(WINAPI*)(LPTOP_LEVEL_EXCEPTION_FILTER);
        std::shared_ptr<Utility::LibraryLoader> kernel32;
        SetFilterFunction setFilter;
    };

private:
    friend class Core::Pattern::Singleton<ExceptionHandler, ExceptionHandler>;
    // Loads the system folder's kernel32; raises when it cannot.
    ExceptionHandler();

    std::shared_ptr<Utility::LibraryLoader> kernel32;
    std::unique_ptr<IHandler> handler;
    std::deque<CallBackEntry> callbacks;
    std::mutex mutex;
    // The thread running the queue, 0 when none does.
    std::atomic<DWORD> handlingThread{0};
};

// The process's top-level filter: runs the callbacks and answers
// EXCEPTION_CONTINUE_SEARCH.
LONG WINAPI TopLevelFilter(EXCEPTION_POINTERS* inputPointers);

}  // namespace Orv::OS::Win32::Forensic::Detail
