// Checks a PNG file the way a viewer would start reading it: the signature,
// then the IHDR chunk with the picture's size. For the screenshot tests.
#pragma once
#include <cstdint>
#include <string>

struct PngHeader {
    bool valid = false;
    uint32_t width = 0;
    uint32_t height = 0;
};

// valid when the bytes begin with the PNG signature and an IHDR chunk of 13
// bytes, and end with the IEND chunk.
PngHeader readPngHeader(const std::string& inputBytes);
