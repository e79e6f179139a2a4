// InterfaceDeleter: the deleter of shared or unique owners of COM interfaces;
// it releases the one reference the owner holds.
#pragma once

namespace Orv::OS::Win32::Com::Core::Helper {

struct InterfaceDeleter {
    template <class Interface>
    void operator()(Interface* inputInterface) const {
        if (inputInterface != nullptr) inputInterface->Release();
    }
};

}  // namespace Orv::OS::Win32::Com::Core::Helper
