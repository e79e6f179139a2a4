// PNG header reading (see pngCheck.h).
#include "QuillmarkMonitor/tests/pngCheck.h"

namespace {
uint32_t bigEndian32(const std::string& inputBytes, size_t inputAt) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; i++) value = (value << 8) | static_cast<unsigned char>(inputBytes[inputAt + i]);
    return value;
}
}  // namespace

PngHeader readPngHeader(const std::string& inputBytes) {
    static const std::string signature("\x89PNG\r\n\x1a\n", 8);
    static const std::string end("\0\0\0\0IEND\xae\x42\x60\x82", 12);
    PngHeader header;
    if (inputBytes.size() < 8 + 25 + end.size()) return header;
    if (inputBytes.compare(0, 8, signature) != 0) return header;
    if (bigEndian32(inputBytes, 8) != 13 || inputBytes.compare(12, 4, "IHDR") != 0) return header;
    if (inputBytes.compare(inputBytes.size() - end.size(), end.size(), end) != 0) return header;
    header.width = bigEndian32(inputBytes, 16);
    header.height = bigEndian32(inputBytes, 20);
    header.valid = true;
    return header;
}
