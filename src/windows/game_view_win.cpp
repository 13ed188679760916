#include "windows/game_view.h"

#include <algorithm>
#include <cmath>

#include "windows/look_view.h"
#include "wingui/fonts.h"
#include "wingui/gdi.h"

namespace corvane::gui {
namespace {

// Two greys far enough from black and white that the menu's shades over them show.
constexpr std::uint32_t kDark = 0x5C6064, kLight = 0x6C7074;
constexpr COLORREF kWords = RGB(0x98, 0x9C, 0xA0);
constexpr float kSquare = 16;                          // game units
constexpr float kWordsWidth = 100, kWordsHeight = 40;  // one "game view" every so often
constexpr float kWordsSize = 9;

}  // namespace

void PaintGameView(const LookPixels& pixels, HDC dc) {
    const int width = std::min(pixels.width, static_cast<int>(look::kScreenWidth * pixels.scale));
    const int height =
        std::min(pixels.height, static_cast<int>(look::kScreenHeight * pixels.scale));
    if (width <= 0 || height <= 0 || pixels.scale <= 0) return;
    for (int y = 0; y < height; ++y) {
        std::uint32_t* row = pixels.pixels + static_cast<std::size_t>(y) * pixels.width;
        const int band = static_cast<int>(static_cast<float>(y) / pixels.scale / kSquare);
        for (int x = 0; x < width; ++x) {
            const int column = static_cast<int>(static_cast<float>(x) / pixels.scale / kSquare);
            row[x] = (band + column) % 2 ? kLight : kDark;
        }
    }
    const wingui::OwnedFont font(wingui::MakeFontOfHeight(
        wingui::DialogFace(), std::max(1, static_cast<int>(std::lround(kWordsSize * pixels.scale))),
        FW_NORMAL));
    const wingui::ScopedSelect selected(dc, font.get());
    SetTextColor(dc, kWords);
    SetBkMode(dc, TRANSPARENT);
    SIZE words{};
    GetTextExtentPoint32W(dc, L"game view", 9, &words);
    // Only whole words: a cut one at the screen's edge would look like a fault.
    const auto right = static_cast<float>(width - words.cx) / pixels.scale;
    const auto bottom = static_cast<float>(height - words.cy) / pixels.scale;
    bool shifted = false;
    for (float y = 14; y <= bottom; y += kWordsHeight) {
        for (float x = shifted ? 8 - kWordsWidth / 2 : 8; x <= right; x += kWordsWidth) {
            if (x >= 0) {
                TextOutW(dc, static_cast<int>(x * pixels.scale), static_cast<int>(y * pixels.scale),
                         L"game view", 9);
            }
        }
        shifted = !shifted;
    }
    GdiFlush();  // the text is in the pixels before anyone else writes them
}

}  // namespace corvane::gui
