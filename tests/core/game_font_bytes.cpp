#include "game_font_bytes.h"

#include <bit>

namespace corvane::menulook::testing {
namespace {

void Put16(std::vector<std::uint8_t>& out, int value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

}  // namespace

GameFont MonoFont() {
    GameFont font;
    for (int i = 0; i < static_cast<int>(kGlyphCount); ++i) {
        Glyph& g = font.glyphs[i];
        const bool printable = i > ' ' && i < 0x7F;
        g.width = printable ? 10 : 0;
        g.height = 16;
        g.horizAdvance = printable || i == ' ' ? 12 : 0;
        g.horizOffset = 1;
        g.baseline = 13;
        g.s = static_cast<float>(i % 16) / 16;
        g.t = static_cast<float>(i / 16) / 16;
        g.s2 = static_cast<float>(i % 16 + 1) / 16;
        g.t2 = static_cast<float>(i / 16 + 1) / 16;
    }
    font.pointSize = 16;
    font.height = 18;
    font.ascender = 14;
    font.descender = 4;
    font.picture = "fonts/hud";
    return font;
}

std::vector<std::uint8_t> FontFileBytes(const GameFont& font) {
    std::vector<std::uint8_t> out;
    for (const Glyph& g : font.glyphs) {
        Put16(out, g.width);
        Put16(out, g.height);
        Put16(out, g.horizAdvance);
        Put16(out, g.horizOffset);
        Put32(out, static_cast<std::uint32_t>(g.baseline));
        for (float corner : {g.s, g.t, g.s2, g.t2})
            Put32(out, std::bit_cast<std::uint32_t>(corner));
    }
    for (int value : {font.pointSize, font.height, font.ascender, font.descender, 0, 0}) {
        Put16(out, value);
    }
    return out;
}

}  // namespace corvane::menulook::testing
