// Bitmaps kept in the exe packed in a cabinet: a fraction of the bytes of the BMP, unpacked by
// the system's own cabinet reader in a fraction of a millisecond and without COM.
#pragma once

#include <windows.h>

namespace corvane::wingui {

// The exe's RT_RCDATA resource `id`, a cabinet holding one 8-bit BMP file, as the DIB section
// that LoadImageW(..., IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION) makes of that BMP. Null when
// the resource is missing or is not such a cabinet, or when the system has no cabinet reader.
HBITMAP LoadPackedBitmap(int id);

}  // namespace corvane::wingui
