// Rows of a WMI query (see wmiData.h).
#include "platform/wmiData.h"

#include <stdexcept>

#include <fmt/format.h>

namespace Orv::OS::Win32::Com::Wmi {

void WmiData::Set(std::size_t inputIndex, const std::string& inputName, RowValue inputValue) {
    if (inputIndex < rows.size()) {
        rows[inputIndex].emplace(inputName, std::move(inputValue));
    } else if (inputIndex == rows.size()) {
        rows.emplace_back().emplace(inputName, std::move(inputValue));
    } else {
        throw std::runtime_error("[WmiData] Invalid index by set.");
    }
}

const RowValue& WmiData::Find(std::size_t inputIndex, const std::string& inputName) const {
    if (inputIndex >= rows.size()) throw std::runtime_error("[WmiData] Invalid index by get.");
    const Row& row = rows[inputIndex];
    auto found = row.find(inputName);
    if (found == row.end()) throw std::out_of_range("invalid unordered_map<K, T> key");
    return found->second;
}

void WmiData::RaiseKind(std::size_t inputKindIndex) {
    throw std::runtime_error(fmt::format("[WmiData] Data type index should be {}", inputKindIndex));
}

std::string WmiData::GetString(std::size_t inputIndex, const std::string& inputName) const {
    const std::string& text = Get<std::string>(inputIndex, inputName);
    std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return std::string();
    std::size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

}  // namespace Orv::OS::Win32::Com::Wmi
