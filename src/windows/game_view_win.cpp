#include "windows/game_view.h"

#include <algorithm>
#include <cmath>

#include "menulook/canvas.h"
#include "windows/look_view.h"
#include "wingui/fonts.h"
#include "wingui/gdi.h"

namespace corvane::gui {
namespace {

// Lighter than both of the backdrop's greys, and far from the menu's colours.
constexpr COLORREF kWords = RGB(0xC4, 0xC4, 0xC4);
constexpr float kWordsWidth = 100, kWordsHeight = 40;  // one "game view" every so often
constexpr float kWordsSize = 9;

}  // namespace

void PaintGameView(const LookPixels& pixels) {
    const int width = std::min(pixels.width, static_cast<int>(look::kScreenWidth * pixels.scale));
    const int height =
        std::min(pixels.height, static_cast<int>(look::kScreenHeight * pixels.scale));
    if (width <= 0 || height <= 0 || pixels.scale <= 0 || !pixels.dc) return;
    menulook::Canvas canvas;
    canvas.Attach(pixels.pixels, width, height, static_cast<std::size_t>(pixels.width));
    canvas.DrawBackdrop({0, 0, pixels.scale, pixels.scale});
    HDC dc = pixels.dc;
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
