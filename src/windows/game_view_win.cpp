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
// The first column just right of the menu, in the part of the screen the window opens on.
constexpr float kWordsLeft = 46, kWordsTop = 14, kWordsMargin = 8;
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
    // Only whole words: one cut at the screen's edge, or half under the menu, would look like a
    // fault. So they stand where the menu never is, beside and below it.
    const float wordsWidth = static_cast<float>(words.cx) / pixels.scale;
    const float wordsHeight = static_cast<float>(words.cy) / pixels.scale;
    const auto right = static_cast<float>(width) / pixels.scale - wordsWidth;
    const auto bottom = static_cast<float>(height) / pixels.scale - wordsHeight;
    for (float y = kWordsTop; y <= bottom; y += kWordsHeight) {
        for (float x = kWordsLeft; x <= right; x += kWordsWidth) {
            if (x < look::kMenuRight + kWordsMargin && y < look::kMenuBottom + kWordsMargin)
                continue;
            TextOutW(dc, static_cast<int>(x * pixels.scale), static_cast<int>(y * pixels.scale),
                     L"game view", 9);
        }
    }
    GdiFlush();  // the text is in the pixels before anyone else writes them
}

}  // namespace corvane::gui
