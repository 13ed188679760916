// Where the look lacks a game font, its texts are drawn in a font of the window's own, of the
// height the game's would have: measured for the menu's layout, and drawn into the look's pixels
// at the place and in the colours the game's would be.
#pragma once

#include <windows.h>

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

#include "menulook/draw_list.h"
#include "menulook/text_measure.h"
#include "wingui/gdi.h"

namespace corvane::gui {

// In game units: the game's fonts come in about this size, and the menu's texts, scaled, fit its
// rows in it.
inline constexpr float kStandInPointSize = 24;

class StandInFont final : public menulook::TextMeasure {
public:
    int Width(std::string_view text, const std::string& font, float scale) const override;
    // The text drawn onto `dc`, the game's point (0, 0) its pixel (0, 0), `pixelScale` pixels a
    // game unit; its colours' alpha is taken as whole.
    void Draw(HDC dc, const menulook::TextCall& text, float pixelScale);

    // How many fonts are kept for the heights drawn last; at most kFontsKept.
    std::size_t FontsKept() const { return fonts_.size(); }
    // A look draws its texts at a few heights; each resize brings new ones.
    static constexpr std::size_t kFontsKept = 8;

private:
    // The font whose em is `pixels` high, made once while it is kept.
    HFONT FontOf(int pixels);

    mutable wingui::MemoryDC measuring_;
    std::map<int, wingui::OwnedFont> fonts_;
    mutable wingui::OwnedFont reference_;  // what widths are measured in
};

}  // namespace corvane::gui
