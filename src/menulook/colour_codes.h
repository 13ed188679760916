// The colour codes of the game's texts, "^" and one more character, as q_shared.h reads them
// (Q_IsColorString, ColorIndex), and the colours they name (g_color_table, q_math.c).
#pragma once

#include <array>
#include <string_view>

#include "menulook/quad.h"

namespace corvane::menulook {

// Q_IsColorString: '^' and then any character but the end and another '^'.
inline bool IsColourCode(std::string_view text, std::size_t at) {
    return at + 1 < text.size() && text[at] == '^' && text[at + 1] != '^';
}

// ColorIndex: the code's character less '0', its low three bits; the game's char is signed.
inline int ColourIndex(char code) { return (static_cast<signed char>(code) - '0') & 7; }

// g_color_table: black, red, green, yellow, blue, cyan, magenta, white, in the game's own hues.
inline const std::array<Colour, 8>& ColourTable() {
    static const std::array<Colour, 8> table = {{
        {0.0f, 0.0f, 0.0f, 1.0f},
        {1.0f, 0.1f, 0.1f, 1.0f},
        {169.0f / 255.0f, 194.0f / 255.0f, 116.0f / 255.0f, 1.0f},
        {1.0f, 1.0f, 0.0f, 1.0f},
        {0.3f, 0.3f, 1.0f, 1.0f},
        {0.0f, 1.0f, 1.0f, 1.0f},
        {1.0f, 0.0f, 1.0f, 1.0f},
        {1.0f, 1.0f, 1.0f, 1.0f},
    }};
    return table;
}

}  // namespace corvane::menulook
