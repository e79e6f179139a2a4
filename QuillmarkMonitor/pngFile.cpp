// Bitmap to image file through the GDI+ flat interface (see pngFile.h).
#include "QuillmarkMonitor/pngFile.h"

#include <objidl.h>
#include <gdiplus.h>

#include <cwchar>
#include <cwctype>
#include <string>
#include <vector>

namespace gp = Gdiplus::DllExports;

namespace {
std::wstring upperCase(std::wstring inputText) {
    for (wchar_t& character : inputText) character = static_cast<wchar_t>(towupper(character));
    return inputText;
}

// The encoder whose extension list (e.g. "*.BMP;*.DIB;*.RLE") holds "*.<ext>".
bool encoderForPath(const wchar_t* inputPath, CLSID& output) {
    const wchar_t* dot = wcsrchr(inputPath, L'.');
    const wchar_t* separator = wcsrchr(inputPath, L'\\');
    if (!dot || (separator && dot < separator) || dot[1] == L'\0') return false;
    const std::wstring wanted = L"*" + upperCase(dot);

    UINT count = 0;
    UINT size = 0;
    if (gp::GdipGetImageEncodersSize(&count, &size) != Gdiplus::Ok || size == 0) return false;
    std::vector<unsigned char> block(size);
    auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(block.data());
    if (gp::GdipGetImageEncoders(count, size, codecs) != Gdiplus::Ok) return false;
    for (UINT i = 0; i < count; i++) {
        if (!codecs[i].FilenameExtension) continue;
        const std::wstring extensions = upperCase(codecs[i].FilenameExtension) + L";";
        size_t start = 0;
        for (size_t end; (end = extensions.find(L';', start)) != std::wstring::npos; start = end + 1) {
            if (extensions.compare(start, end - start, wanted) == 0) {
                output = codecs[i].Clsid;
                return true;
            }
        }
    }
    return false;
}
}  // namespace

bool saveBitmapToFile(HBITMAP inputBitmap, const wchar_t* inputPath) {
    if (!inputBitmap || !inputPath) return false;
    Gdiplus::GdiplusStartupInput startupInput;
    ULONG_PTR token = 0;
    if (Gdiplus::GdiplusStartup(&token, &startupInput, nullptr) != Gdiplus::Ok) return false;
    bool saved = false;
    CLSID encoder;
    Gdiplus::GpBitmap* image = nullptr;
    if (encoderForPath(inputPath, encoder) &&
        gp::GdipCreateBitmapFromHBITMAP(inputBitmap, nullptr, &image) == Gdiplus::Ok) {
        saved = gp::GdipSaveImageToFile(image, inputPath, &encoder, nullptr) == Gdiplus::Ok;
        gp::GdipDisposeImage(image);
    }
    Gdiplus::GdiplusShutdown(token);
    return saved;
}
