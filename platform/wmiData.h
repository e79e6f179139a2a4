// WmiData: the rows of one WMI query, one row per object returned; a row maps
// a property name (as the caller asked for it, case-sensitive) to its value.
// A row comes into being with the first property stored for it.
#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace Orv::OS::Win32::Com::Wmi {

// Index order matters: it is the number that type errors report.
using RowValue = std::variant<std::string,                 // 0 VT_BSTR, VT_NULL (empty)
                              std::int64_t,                // 1 VT_I1, VT_I2, VT_I4, VT_I8, VT_INT
                              std::uint64_t,               // 2 VT_UI1 ... VT_UI8, VT_UINT, VT_BOOL
                              std::vector<std::string>,    // 3 arrays of VT_BSTR
                              std::vector<std::int64_t>,   // 4 arrays of the signed kinds
                              std::vector<std::uint64_t>>; // 5 arrays of the unsigned kinds

class WmiData {
public:
    using Row = std::unordered_map<std::string, RowValue>;

    // inputIndex below the row count: stored into that row unless the name is
    // there already (the first value stays); equal to it: a new row; above it:
    // raises "[WmiData] Invalid index by set.".
    void Set(std::size_t inputIndex, const std::string& inputName, RowValue inputValue);

    // The value as the alternative T. Raises "[WmiData] Invalid index by get."
    // for a missing row, std::out_of_range for a missing name and
    // "[WmiData] Data type index should be <index>" for another kind.
    template <class T>
    const T& Get(std::size_t inputIndex, const std::string& inputName) const;

    // The text value without leading and trailing blanks (U+0020 only).
    std::string GetString(std::size_t inputIndex, const std::string& inputName) const;

    std::size_t RowCount() const { return rows.size(); }

private:
    const RowValue& Find(std::size_t inputIndex, const std::string& inputName) const;
    [[noreturn]] static void RaiseKind(std::size_t inputKindIndex);

    std::vector<Row> rows;
};

template <class T>
const T& WmiData::Get(std::size_t inputIndex, const std::string& inputName) const {
    const RowValue& value = Find(inputIndex, inputName);
    const T* held = std::get_if<T>(&value);
    if (held == nullptr) RaiseKind(value.index());
    return *held;
}

}  // namespace Orv::OS::Win32::Com::Wmi
