#include "windows/title_picture.h"

#include <iterator>

#include "wingui/gdi.h"
#include "wingui/packed_bitmap_win.h"

namespace corvane::gui {
namespace {

// A 24-bit DIB section of `box` with `source` drawn into it, averaged rather than sampled.
HBITMAP ScaledTo(HBITMAP source, SIZE size, SIZE box) noexcept {
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof(format.bmiHeader);
    format.bmiHeader.biWidth = box.cx;
    format.bmiHeader.biHeight = box.cy;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 24;
    format.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    wingui::OwnedBitmap scaled(
        CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0));
    const wingui::MemoryDC to, from;
    if (!scaled || !to.get() || !from.get()) return nullptr;
    const wingui::ScopedSelect into(to.get(), scaled.get()), out(from.get(), source);
    // HALFTONE needs the brush origin set after it, or the result is shifted.
    const bool drawn =
        SetStretchBltMode(to.get(), HALFTONE) && SetBrushOrgEx(to.get(), 0, 0, nullptr) &&
        StretchBlt(to.get(), 0, 0, box.cx, box.cy, from.get(), 0, 0, size.cx, size.cy, SRCCOPY);
    return drawn ? scaled.release() : nullptr;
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
    wingui::OwnedBitmap source(wingui::LoadPackedBitmap(shipped.id));
    if (!source || (shipped.width == box.cx && shipped.height == box.cy)) return source.release();
    HBITMAP scaled = ScaledTo(source.get(), {shipped.width, shipped.height}, box);
    // Where it cannot be scaled, the shipped picture is shown centred in the box, cut if larger.
    return scaled ? scaled : source.release();
}

wingui::OwnedBitmap ShowTitlePicture(HWND box, SIZE size) {
    wingui::OwnedBitmap picture(MakeTitlePicture(size));
    SendMessageW(box, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture.get()));
    ShowWindow(box, picture ? SW_SHOWNA : SW_HIDE);
    return picture;
}

}  // namespace corvane::gui
