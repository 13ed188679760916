// What the engine is handed to draw, once the menu's texts are laid out in glyphs: one picture
// stretched over a rectangle, tinted by a colour. Pictures, fills and every glyph of a text come
// to this.
#pragma once

#include <string>

namespace corvane::menulook {

struct Colour {
    float r = 1, g = 1, b = 1, a = 1;
};

// The engine's own plain picture, all white, that fills are drawn with.
inline constexpr const char* kWhitePicture = "white";

struct Quad {
    float x = 0, y = 0, w = 0, h = 0;      // in the game's 640 by 480 units
    float s1 = 0, t1 = 0, s2 = 1, t2 = 1;  // the picture's corners, 0 to 1
    std::string picture;                   // the shader's name, as the menu or the font names it
    Colour colour;
};

}  // namespace corvane::menulook
