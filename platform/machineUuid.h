// The machine identity: five hardware and firmware values read through WMI,
// joined as "v1&v2&v3&v4&v5" and turned into a name-based (version 5, SHA-1)
// UUID under the product's own namespace UUID, over the UTF-16LE bytes of the
// joined text. The same values give the same identity on every run.
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace Orv::OS::Win32::Com::Wmi {

using MachineValues = std::array<std::string, 5>;

// The five values (product UUID, BIOS serial number, baseboard product and
// serial number, processor id), each from the first object of its class.
// Initialises COM on the calling thread for the call; raises on failure.
MachineValues ReadMachineValues();

// "v1&v2&v3&v4&v5".
std::string MachineIdentityName(const MachineValues& inputValues);

// The version 5 UUID of the name's UTF-16LE bytes, as 36 lowercase characters.
std::string NameBasedUuid(const std::wstring& inputName);

// The identity of the given values.
std::string MachineUuidFromValues(const MachineValues& inputValues);

// 0 with the identity in inputOut, or 5001 with inputOut unchanged.
std::int32_t GetMachineUuid(std::string& inputOut);

}  // namespace Orv::OS::Win32::Com::Wmi
