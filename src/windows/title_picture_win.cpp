#include "windows/title_picture.h"

#include <iterator>

#include "windows/packed_bitmap_win.h"

namespace corvane::gui {
namespace {

// A 24-bit DIB section of `box` with `source` drawn into it, averaged rather than sampled.
HBITMAP ScaledTo(HBITMAP source, SIZE from, SIZE box) {
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof(format.bmiHeader);
    format.bmiHeader.biWidth = box.cx;
    format.bmiHeader.biHeight = box.cy;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 24;
    format.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP scaled = CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC to = CreateCompatibleDC(nullptr), fromDc = CreateCompatibleDC(nullptr);
    bool drawn = false;
    if (scaled && to && fromDc) {
        HGDIOBJ oldTo = SelectObject(to, scaled), oldFrom = SelectObject(fromDc, source);
        // HALFTONE needs the brush origin set after it, or the result is shifted.
        drawn = SetStretchBltMode(to, HALFTONE) && SetBrushOrgEx(to, 0, 0, nullptr) &&
                StretchBlt(to, 0, 0, box.cx, box.cy, fromDc, 0, 0, from.cx, from.cy, SRCCOPY);
        SelectObject(fromDc, oldFrom);
        SelectObject(to, oldTo);
    }
    if (fromDc) DeleteDC(fromDc);
    if (to) DeleteDC(to);
    if (!drawn && scaled) {
        DeleteObject(scaled);
        scaled = nullptr;
    }
    return scaled;
}

}  // namespace

const ShippedPicture& TitlePictureFor(SIZE box) {
    for (const ShippedPicture& picture : kTitlePictures) {
        if (picture.width >= box.cx && picture.height >= box.cy) return picture;
    }
    return kTitlePictures[std::size(kTitlePictures) - 1];
}

HBITMAP MakeTitlePicture(SIZE box) {
    if (box.cx <= 0 || box.cy <= 0) return nullptr;
    const ShippedPicture& shipped = TitlePictureFor(box);
    HBITMAP source = LoadPackedBitmap(shipped.id);
    if (!source || (shipped.width == box.cx && shipped.height == box.cy)) return source;
    HBITMAP scaled = ScaledTo(source, {shipped.width, shipped.height}, box);
    // Where it cannot be scaled, the shipped picture is shown centred in the box, cut if larger.
    if (!scaled) return source;
    DeleteObject(source);
    return scaled;
}

}  // namespace corvane::gui
