// Machine identity from WMI values (see machineUuid.h).
#include "platform/machineUuid.h"

#include <exception>
#include <memory>
#include <vector>

#include <boost/uuid/name_generator_sha1.hpp>
#include <boost/uuid/uuid.hpp>
#include <boost/uuid/uuid_io.hpp>
#include <fmt/format.h>

#include "platform/textConversion.h"
#include "platform/wmiExecutor.h"
#include "platform/wmiLoader.h"

namespace Orv::OS::Win32::Com::Wmi {

namespace {

constexpr std::int32_t machineUuidFailed = 5001;

// Every identity depends on these bytes: never change them.
boost::uuids::uuid identityNamespace() {
    boost::uuids::uuid result = {{0x1f, 0x8e, 0x20, 0x27, 0x1f, 0x78, 0x4a, 0x0c, 0x9f, 0x3a, 0xef, 0x6c, 0xcd,
                                  0xa5, 0x35, 0x79}};
    return result;
}

struct MachineValueSource {
    const char* className;
    const char* property;
};

constexpr MachineValueSource machineValueSources[] = {
    {"Win32_ComputerSystemProduct", "UUID"},
    {"Win32_BIOS", "SerialNumber"},
    {"Win32_Baseboard", "Product"},
    {"Win32_Baseboard", "SerialNumber"},
    {"Win32_Processor", "ProcessorID"},
};

}  // namespace

MachineValues ReadMachineValues() {
    auto loader = std::make_shared<WmiLoader>("ROOT\\CIMV2", 2);
    auto executor = std::make_shared<WmiExecutor>(loader);
    MachineValues values;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const MachineValueSource& source = machineValueSources[i];
        std::shared_ptr<WmiData> data = executor->Query(source.className, {source.property});
        values[i] = data->GetString(0, source.property);
    }
    return values;
}

std::string MachineIdentityName(const MachineValues& inputValues) {
    return fmt::format("{}&{}&{}&{}&{}", inputValues[0], inputValues[1], inputValues[2], inputValues[3],
                       inputValues[4]);
}

std::string NameBasedUuid(const std::wstring& inputName) {
    // Boost's generator widens each wchar_t to four bytes; the identity is
    // defined over two bytes per UTF-16 unit, little-endian, so the bytes are
    // given explicitly.
    std::vector<unsigned char> bytes;
    bytes.reserve(inputName.size() * 2);
    for (wchar_t unit : inputName) {
        const auto code = static_cast<std::uint16_t>(unit);
        bytes.push_back(static_cast<unsigned char>(code & 0xFF));
        bytes.push_back(static_cast<unsigned char>(code >> 8));
    }
    boost::uuids::name_generator_sha1 generator(identityNamespace());
    return boost::uuids::to_string(generator(bytes.data(), bytes.size()));
}

std::string MachineUuidFromValues(const MachineValues& inputValues) {
    return NameBasedUuid(Utility::Utf8ToWide(MachineIdentityName(inputValues)));
}

std::int32_t GetMachineUuid(std::string& inputOut) {
    try {
        inputOut = MachineUuidFromValues(ReadMachineValues());
        return 0;
    } catch (const std::exception&) {
        return machineUuidFailed;
    }
}

}  // namespace Orv::OS::Win32::Com::Wmi
