// ScopedBstr: a BSTR made for one COM call and freed on every way out.
#pragma once
#include <windows.h>
#include <oleauto.h>

#include <new>
#include <string_view>

namespace Orv::OS::Win32::Com::Core::Helper {

class ScopedBstr {
public:
    explicit ScopedBstr(std::wstring_view inputText)
        : text(SysAllocStringLen(inputText.data(), static_cast<UINT>(inputText.size()))) {
        if (text == nullptr) throw std::bad_alloc();
    }
    ~ScopedBstr() { SysFreeString(text); }
    ScopedBstr(const ScopedBstr&) = delete;
    ScopedBstr& operator=(const ScopedBstr&) = delete;

    BSTR Get() const { return text; }

private:
    BSTR text;
};

}  // namespace Orv::OS::Win32::Com::Core::Helper
