#include "windows/stand_in_font.h"

#include <algorithm>
#include <cmath>

#include "menulook/font_layout.h"
#include "platform/code_page.h"
#include "platform/wide_text_win.h"
#include "wingui/fonts.h"

namespace corvane::gui {
namespace {

// Widths are measured in a font this many pixels high and scaled to the text's height.
constexpr int kReferencePixels = 240;
// No menu text is as high, in game units or pixels; nothing is drawn or measured at such a scale.
constexpr float kMostHeight = 10000;

bool Drawable(float height) { return height > 0 && height < kMostHeight; }  // false for NaN

// The menu's text in the system's ANSI code page, as the menu file holds it.
std::wstring Wide(std::string_view text) {
    return platform::Widen(
        platform::FromCodePage(text, platform::AnsiCodePage()).value_or(std::string()));
}

int Extent(HDC dc, const std::wstring& text) {
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

std::uint8_t Byte(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
}

}  // namespace

int StandInFont::Width(std::string_view text, const std::string&, float scale) const {
    if (!Drawable(kStandInPointSize * scale)) return 0;
    if (!reference_) {
        reference_ = wingui::OwnedFont(
            wingui::MakeFontOfHeight(wingui::DialogFace(), kReferencePixels, FW_NORMAL));
    }
    const wingui::ScopedSelect selected(measuring_.get(), reference_.get());
    std::map<int, int> lines;
    for (const menulook::TextRun& run : menulook::ColourRuns({}, text))
        lines[run.line] += Extent(measuring_.get(), Wide(run.text));
    int widest = 0;
    for (const auto& [line, width] : lines) widest = std::max(widest, width);
    return static_cast<int>(
        std::ceil(widest * double(kStandInPointSize) * scale / kReferencePixels));
}

HFONT StandInFont::FontOf(int pixels) {
    if (fonts_.size() >= kFontsKept && !fonts_.contains(pixels)) fonts_.clear();
    wingui::OwnedFont& font = fonts_[pixels];
    if (!font)
        font = wingui::OwnedFont(wingui::MakeFontOfHeight(wingui::DialogFace(), pixels, FW_NORMAL));
    return font.get();
}

void StandInFont::Draw(HDC dc, const menulook::TextCall& text, float pixelScale) {
    const float height = kStandInPointSize * text.scale * pixelScale;
    if (!(height >= 1 && height < kMostHeight)) return;
    const int pixels = static_cast<int>(std::lround(height));
    const wingui::ScopedSelect selected(dc, FontOf(pixels));
    SetBkMode(dc, TRANSPARENT);
    SetTextAlign(dc, TA_TOP | TA_LEFT | TA_NOUPDATECP);
    const int left = static_cast<int>(std::lround(static_cast<float>(text.x) * pixelScale));
    const int top = static_cast<int>(std::lround(static_cast<float>(text.y) * pixelScale));
    int line = 0, x = left;
    for (const menulook::TextRun& run : menulook::ColourRuns(text.colour, text.text)) {
        if (run.line != line) {
            line = run.line;
            x = left;
        }
        const std::wstring wide = Wide(run.text);
        SetTextColor(dc, RGB(Byte(run.colour.r), Byte(run.colour.g), Byte(run.colour.b)));
        TextOutW(dc, x, top + line * pixels, wide.c_str(), static_cast<int>(wide.size()));
        x += Extent(dc, wide);
    }
    GdiFlush();  // the text is in the pixels before the canvas draws on them
}

}  // namespace corvane::gui
