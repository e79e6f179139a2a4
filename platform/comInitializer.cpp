// COM initialisation and process security for the WMI classes.
#include "platform/comInitializer.h"

#include <objbase.h>

#include <stdexcept>

#include <fmt/format.h>

namespace Orv::OS::Win32::Com::Wmi {

DWORD ToCoInit(std::int32_t inputMode) {
    switch (inputMode) {
    case 0:
        return COINIT_MULTITHREADED;
    case 2:
        return COINIT_APARTMENTTHREADED;
    default:
        throw std::runtime_error(fmt::format("[ToCoInit] Invalid threading mode. Error code = {:#08x}",
                                             static_cast<std::uint32_t>(inputMode)));
    }
}

ComInitializer::ComInitializer(std::int32_t inputMode) {
    HRESULT result = CoInitializeEx(nullptr, ToCoInit(inputMode));
    // S_FALSE: already initialised in this mode; it still needs its CoUninitialize.
    if (FAILED(result)) {
        throw std::runtime_error(fmt::format("[ComInitializer] Failed to initialize COM library. Error code = {:#08x}",
                                             static_cast<std::uint32_t>(result)));
    }
    result = CoInitializeSecurity(nullptr, -1, nullptr, nullptr, RPC_C_AUTHN_LEVEL_DEFAULT,
                                  RPC_C_IMP_LEVEL_IMPERSONATE, nullptr, EOAC_NONE, nullptr);
    // RPC_E_TOO_LATE: the process's security is set already.
    if (FAILED(result) && result != RPC_E_TOO_LATE) {
        // The destructor will not run, so the initialisation above is undone here.
        CoUninitialize();
        throw std::runtime_error(fmt::format("[ComInitializer] Failed to initialize security. Error code = {:#08x}",
                                             static_cast<std::uint32_t>(result)));
    }
}

ComInitializer::~ComInitializer() { CoUninitialize(); }

}  // namespace Orv::OS::Win32::Com::Wmi
