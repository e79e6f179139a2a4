// Connecting to a WMI namespace (see wmiLoader.h).
#include "platform/wmiLoader.h"

#include <stdexcept>

#include <fmt/format.h>

#include "platform/interfaceDeleter.h"
#include "platform/scopedBstr.h"
#include "platform/textConversion.h"

namespace Orv::OS::Win32::Com::Wmi {

namespace {

[[noreturn]] void raise(const char* inputFormat, HRESULT inputResult) {
    throw std::runtime_error(fmt::format(fmt::runtime(inputFormat), static_cast<std::uint32_t>(inputResult)));
}

}  // namespace

WmiLoader::WmiLoader(std::string inputNamespace, std::int32_t inputMode)
    : com(inputMode), wmiNamespace(std::move(inputNamespace)) {
    // Members built so far are destroyed on a raise: the interfaces are
    // released and COM is uninitialised before the error leaves.
    IWbemLocator* rawLocator = nullptr;
    HRESULT result = CoCreateInstance(CLSID_WbemLocator, nullptr, CLSCTX_INPROC_SERVER, IID_IWbemLocator,
                                      reinterpret_cast<void**>(&rawLocator));
    if (FAILED(result)) raise("[WmiLoader] Failed to create IWbemLocator object. Error code = {:#08x}", result);
    locator.reset(rawLocator, Core::Helper::InterfaceDeleter());

    Core::Helper::ScopedBstr namespaceText(Utility::Utf8ToWide(wmiNamespace));
    IWbemServices* rawServices = nullptr;
    result = locator->ConnectServer(namespaceText.Get(), nullptr, nullptr, nullptr, 0, nullptr, nullptr,
                                    &rawServices);
    if (FAILED(result)) raise("[WmiLoader] Failed to connect to server. Error code = {:#08x}", result);
    services.reset(rawServices, Core::Helper::InterfaceDeleter());

    result = CoSetProxyBlanket(services.get(), RPC_C_AUTHN_WINNT, RPC_C_AUTHZ_NONE, nullptr, RPC_C_AUTHN_LEVEL_CALL,
                               RPC_C_IMP_LEVEL_IMPERSONATE, nullptr, EOAC_NONE);
    if (FAILED(result)) raise("[WmiLoader] Failed to set proxy blanket. Error code = {:#08x}", result);
}

}  // namespace Orv::OS::Win32::Com::Wmi
