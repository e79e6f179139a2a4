// Hex text <-> bytes for the crypto tests' known-answer tables.
#pragma once
#include <cctype>
#include <string>
#include <vector>

inline std::vector<unsigned char> fromHex(const std::string& text) {
    std::vector<unsigned char> bytes;
    for (size_t index = 0; index + 1 < text.size(); index += 2)
        bytes.push_back(static_cast<unsigned char>(std::stoi(text.substr(index, 2), nullptr, 16)));
    return bytes;
}

inline std::string toHex(const unsigned char* bytes, size_t length) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (size_t index = 0; index < length; ++index) {
        text += digits[bytes[index] >> 4];
        text += digits[bytes[index] & 0x0F];
    }
    return text;
}

inline std::string toHex(const std::vector<unsigned char>& bytes) { return toHex(bytes.data(), bytes.size()); }

inline std::string upperCase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}
