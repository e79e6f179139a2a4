// Saving a bitmap as an image file through GDI+ (its flat interface). The
// encoder is the one whose file extensions hold the path's extension, so a
// ".png" path gives a PNG file. Any thread; GDI+ is started and shut down
// around each save.
#pragma once
#include <windows.h>

// False when GDI+ cannot start, no encoder matches the extension, or the file
// cannot be written.
bool saveBitmapToFile(HBITMAP inputBitmap, const wchar_t* inputPath);
