// WmiLoader: a connection to one WMI namespace, with COM initialised on the
// constructing thread for its whole life. Held by a shared owner, so a
// connection lives as long as any executor using it. Destruction releases the
// services, then the locator, then uninitialises COM.
#pragma once
#include <wbemidl.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/comInitializer.h"

namespace Orv::OS::Win32::Com::Wmi {

class WmiLoader {
public:
    // inputNamespace e.g. "ROOT\CIMV2"; inputMode as for ToCoInit. Raises on
    // failure, with COM uninitialised again.
    WmiLoader(std::string inputNamespace, std::int32_t inputMode);
    WmiLoader(const WmiLoader&) = delete;
    WmiLoader& operator=(const WmiLoader&) = delete;

    IWbemServices* Services() const { return services.get(); }

private:
    ComInitializer com;
    std::string wmiNamespace;
    std::shared_ptr<IWbemLocator> locator;
    std::shared_ptr<IWbemServices> services;
};

}  // namespace Orv::OS::Win32::Com::Wmi
