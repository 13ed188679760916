// What the look window asks of whoever draws the game's menu: the menu painted into the
// window's pixels from the game's own art and font, without waiting for them. Pictures still
// being read are left out and told later, and the window paints again.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

struct HDC__;  // as windows.h declares an HDC

namespace corvane::gui {

// The window's pixels: rows from the top, `width` pixels each with no gap between rows, a pixel
// 0x00RRGGBB. The game's point (0, 0) is the top-left pixel and one game unit `scale` pixels.
// `dc` has them selected, for GDI to draw on; what it draws is in them once GdiFlush returns.
struct LookPixels {
    std::uint32_t* pixels;
    int width, height;
    float scale;
    ::HDC__* dc = nullptr;
};

class LookSource {
public:
    virtual ~LookSource() = default;
    // `ready` is called, on any thread, whenever pictures that a Paint lacked are ready; empty:
    // no more.
    virtual void Listen(std::function<void()> ready) = 0;
    // Draws the menu of `menuFile`, a radio menu file as OK would write it, over the game view
    // already in `pixels`. Returns what the status line says: what is missing or damaged, UTF-8,
    // empty when nothing is.
    virtual std::string Paint(std::string_view menuFile, const LookPixels& pixels) = 0;
};

}  // namespace corvane::gui
