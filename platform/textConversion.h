// Conversions between UTF-8 (inside the library) and UTF-16 (at the Windows
// and COM boundary). Malformed input is converted with the replacement
// character, never refused; a failing system call raises std::runtime_error
// "Conversion Failed. Error code = ...".
#pragma once
#include <string>
#include <string_view>

namespace Orv::OS::Utility {

std::wstring Utf8ToWide(std::string_view inputText);
std::string WideToUtf8(std::wstring_view inputText);
// A NUL-terminated text such as a BSTR; a null pointer is the empty text, as
// for a BSTR.
std::string WideToUtf8(const wchar_t* inputText);

}  // namespace Orv::OS::Utility
