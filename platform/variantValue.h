// ToRowValue: one VARIANT read from a WMI object as a RowValue. Texts become
// UTF-8, integers 64-bit of the kind's signedness, arrays lists; every other
// kind raises "[WmiExecutor] Unsupported variant type. <vt>".
#pragma once
#include <windows.h>
#include <oaidl.h>

#include "platform/wmiData.h"

namespace Orv::OS::Win32::Com::Wmi {

RowValue ToRowValue(const VARIANT& inputValue);

}  // namespace Orv::OS::Win32::Com::Wmi
