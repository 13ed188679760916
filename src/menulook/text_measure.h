// How wide a text is, as the UI asks the engine (DC->getTextWidth, Item_SetTextExtents), so that
// centred and right-aligned texts can be placed. The game's fonts measure it one way; a window
// that shows a stand-in font measures it with that.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "menulook/game_font.h"

namespace corvane::menulook {

class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    // In whole units of the 640 by 480 screen; `font` as the menu names it, empty for none.
    virtual int Width(std::string_view text, const std::string& font, float scale) const = 0;
};

// The font a menu's name stands for, nullptr where there is none to hand.
using FontLookup = std::function<const GameFont*(const std::string& font)>;

// The engine's own measure (RE_Font_StrLenPixels) for the fonts the lookup finds. A text in no
// font measures 0, as in the game; one in a font the lookup lacks is measured by the stand-in,
// or 0 without one.
class FontFileMeasure : public TextMeasure {
public:
    explicit FontFileMeasure(FontLookup fonts, const TextMeasure* standIn = nullptr)
        : fonts_(std::move(fonts)), standIn_(standIn) {}
    int Width(std::string_view text, const std::string& font, float scale) const override;

private:
    FontLookup fonts_;
    const TextMeasure* standIn_;
};

}  // namespace corvane::menulook
