// The interfaces of the crash handler and CallBackEntry, one queued callback:
// either an ICallBack or an IExceptionCallBack, owned; entries are moved,
// never copied. An entry left valueless by a failed move holds nothing and is
// skipped.
#pragma once
#include <windows.h>

#include <memory>
#include <variant>

namespace Orv::OS::Win32::Forensic::Detail {

// Installs the process's top-level exception filter.
class IHandler {
public:
    virtual ~IHandler() = default;
    virtual void Install() = 0;
};

// Runs at a crash with the exception information, which may be null.
class IExceptionCallBack {
public:
    virtual ~IExceptionCallBack() = default;
    virtual void Invoke(EXCEPTION_POINTERS* inputPointers) = 0;
};

// Runs at a crash without arguments.
class ICallBack {
public:
    virtual ~ICallBack() = default;
    virtual void Invoke() = 0;
};

class CallBackEntry {
public:
    explicit CallBackEntry(std::unique_ptr<ICallBack> inputCallBack) : callBack(std::move(inputCallBack)) {}
    explicit CallBackEntry(std::unique_ptr<IExceptionCallBack> inputCallBack)
        : callBack(std::move(inputCallBack)) {}
    CallBackEntry(CallBackEntry&&) = default;
    CallBackEntry& operator=(CallBackEntry&&) = default;
    CallBackEntry(const CallBackEntry&) = delete;
    CallBackEntry& operator=(const CallBackEntry&) = delete;

    // Runs the callback held, if any.
    void Invoke(EXCEPTION_POINTERS* inputPointers);

private:
    std::variant<std::unique_ptr<ICallBack>, std::unique_ptr<IExceptionCallBack>> callBack;
};

}  // namespace Orv::OS::Win32::Forensic::Detail
