// The unhandled-exception handler and its callback queue (see exceptionHandler.h).
#include "platform/exceptionHandler.h"

#include "platform/scopeExit.h"
#include "platform/systemFolder.h"

namespace Orv::OS::Win32::Forensic::Detail {

void CallBackEntry::Invoke(EXCEPTION_POINTERS* inputPointers) {
    if (callBack.valueless_by_exception()) return;
    if (auto* plain = std::get_if<std::unique_ptr<ICallBack>>(&callBack)) {
        if (*plain) (*plain)->Invoke();
    } else if (auto* withException = std::get_if<std::unique_ptr<IExceptionCallBack>>(&callBack)) {
        if (*withException) (*withException)->Invoke(inputPointers);
    }
}

ExceptionHandler::ExceptionHandler()
    : kernel32(std::make_shared<Utility::LibraryLoader>(Utility::GetSystemFolder() / L"kernel32.dll",
                                                        LOAD_WITH_ALTERED_SEARCH_PATH)) {}

ExceptionHandler::~ExceptionHandler() = default;

ExceptionHandler::UEF::UEF(std::shared_ptr<Utility::LibraryLoader> inputKernel32)
    : kernel32(std::move(inputKernel32)),
      setFilter(Utility::LookUpFunctionAs<SetFilterFunction>(*kernel32, "SetUnhandledExceptionFilter")) {}

void ExceptionHandler::UEF::Install() {
    // The filter set before is neither kept nor chained.
    setFilter(&TopLevelFilter);
}

void ExceptionHandler::Install() {
    std::lock_guard<std::mutex> lock(mutex);
    auto fresh = std::make_unique<UEF>(kernel32);
    handler = std::move(fresh);
    handler->Install();
}

void ExceptionHandler::Register(CallBackEntry&& inputEntry) {
    ExceptionHandler& instance = Instance();
    std::lock_guard<std::mutex> lock(instance.mutex);
    instance.callbacks.push_back(std::move(inputEntry));
}

void ExceptionHandler::Handle(EXCEPTION_POINTERS* inputPointers) {
    // The registration lock may be held by the very thread that crashed, so
    // the queue is claimed with an owner id instead: a second crashing thread
    // waits until the first has run the callbacks (so the process is not torn
    // down under a dump being written), and a crash inside a callback on the
    // owning thread returns at once.
    DWORD self = GetCurrentThreadId();
    DWORD owner = 0;
    if (!handlingThread.compare_exchange_strong(owner, self)) {
        if (owner == self) return;
        while (handlingThread.load() != 0) Sleep(10);
        return;
    }
    Core::ScopeExit release([this] { handlingThread.store(0); });
    while (!callbacks.empty()) {
        CallBackEntry& newest = callbacks.back();
        Core::ScopeExit remove([this] { callbacks.pop_back(); });
        newest.Invoke(inputPointers);
    }
}

LONG WINAPI TopLevelFilter(EXCEPTION_POINTERS* inputPointers) {
    ExceptionHandler::Instance().Handle(inputPointers);
    return EXCEPTION_CONTINUE_SEARCH;
}

}  // namespace Orv::OS::Win32::Forensic::Detail
