// A 32-bit top-down DIB section selected into a memory DC of its own: pixels written directly
// or drawn on with GDI, then put on a window in one blit.
#pragma once

#include <windows.h>

#include <cstdint>

namespace corvane::wingui {

class DibSection {
public:
    DibSection() = default;
    ~DibSection();
    DibSection(const DibSection&) = delete;
    DibSection& operator=(const DibSection&) = delete;

    // Makes the pixels `width` by `height`, their contents undefined; nothing for an empty size.
    // False when the system could not make them, and the section is empty then.
    bool Resize(int width, int height) noexcept;

    int width() const { return width_; }
    int height() const { return height_; }
    // Rows from the top, `width` pixels each with no gap between rows; a pixel is 0x00RRGGBB.
    std::uint32_t* pixels() const { return pixels_; }
    // A DC the pixels are selected into; null while the section is empty.
    HDC dc() const { return dc_; }
    // Copies the pixels to `target` with their top-left corner at (x, y).
    void PaintTo(HDC target, int x, int y) const noexcept;

private:
    void Free() noexcept;

    int width_ = 0, height_ = 0;
    std::uint32_t* pixels_ = nullptr;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;  // what the DC held before the bitmap
};

}  // namespace corvane::wingui
