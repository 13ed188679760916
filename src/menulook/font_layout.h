// What the renderer makes of a text in a game font: its width and height for the UI's layout,
// and the glyphs it draws (RE_Font_StrLenPixels, RE_Font_HeightPixels, RE_Font_DrawString in
// tr_font.cpp), for Western text. Colour codes are read as q_shared.h reads them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "menulook/game_font.h"
#include "menulook/quad.h"

namespace corvane::menulook {

// RE_Font_StrLenPixels: of each line the advances of its characters, each times the scale, the
// widest line rounded up to a whole unit. Colour codes take no room; a glyph without an advance
// takes that of '.'.
int TextWidth(const GameFont& font, std::string_view text, float scale);

// RE_Font_HeightPixels: the point size times the scale, truncated.
int TextHeight(const GameFont& font, float scale);

// RE_Font_DrawString from (x, y), the text's top left: a quad on the font's picture for each
// glyph, in the call's colour, then in each code's colour with the call's alpha. A line end goes
// back to x and down by the point size; a space and a CR draw nothing.
std::vector<Quad> LayOutText(const GameFont& font, int x, int y, float scale, const Colour& colour,
                             std::string_view text);

// A piece of a text in one colour on one line, as RE_Font_DrawString colours it: the call's
// colour, then each code's with the call's alpha. For drawing a text in a font of another's.
struct TextRun {
    int line = 0;  // from 0
    Colour colour;
    std::string text;  // without colour codes, line ends or CRs
};
std::vector<TextRun> ColourRuns(const Colour& colour, std::string_view text);

// The colour the renderer leaves set once it has drawn the text: the call's, or that of the last
// colour code. RE_Font_DrawString does not set it back.
Colour ColourAfterText(const Colour& colour, std::string_view text);

}  // namespace corvane::menulook
