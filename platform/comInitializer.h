// ComInitializer: COM on the constructing thread in the given threading mode
// (0 multithreaded, 2 apartment-threaded) and the process's COM security, for
// the object's life. The destructor uninitialises COM on that thread.
#pragma once
#include <windows.h>

#include <cstdint>

namespace Orv::OS::Win32::Com::Wmi {

// The CoInitializeEx flag of a threading mode; raises for any other mode.
DWORD ToCoInit(std::int32_t inputMode);

class ComInitializer {
public:
    explicit ComInitializer(std::int32_t inputMode);
    ~ComInitializer();
    ComInitializer(const ComInitializer&) = delete;
    ComInitializer& operator=(const ComInitializer&) = delete;
};

}  // namespace Orv::OS::Win32::Com::Wmi
