// Fonts for the look's tests: small fonts with known measures, and the bytes of their files.
#pragma once

#include <cstdint>
#include <vector>

#include "menulook/game_font.h"

namespace corvane::menulook::testing {

// Every printable ASCII glyph 10 wide and 16 high, advancing 12, offset 1, baseline 13, in a 16
// by 16 grid on the picture; a space advances 12 and has no width; point size 16, height 18,
// ascender 14, descender 4; picture "fonts/hud".
GameFont MonoFont();

// The font as the game's fontdat file holds it.
std::vector<std::uint8_t> FontFileBytes(const GameFont& font);

}  // namespace corvane::menulook::testing
