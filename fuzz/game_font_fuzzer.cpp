// Feeds any bytes to the font file's reader: the first kFontFileSize bytes as the font, the rest
// as a text to measure and lay out. A font it takes has every glyph on its picture, and a text
// in it gives at most a quad a character, each on the font's picture.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "menulook/font_layout.h"
#include "menulook/game_font.h"
#include "menulook/refused.h"

namespace {

using namespace corvane::menulook;

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const std::size_t fontSize = size > kFontFileSize ? kFontFileSize : size;
    GameFont font;
    try {
        font = ReadGameFont(bytes.first(fontSize), "hud");
    } catch (const Refused& refused) {
        Check(*refused.what() != '\0');
        return 0;
    }
    Check(fontSize == kFontFileSize && font.pointSize > 0 && font.picture == "fonts/hud");
    for (const Glyph& g : font.glyphs) {
        for (float corner : {g.s, g.t, g.s2, g.t2}) Check(corner >= 0 && corner <= 1);
    }
    const std::string_view text(reinterpret_cast<const char*>(data) + fontSize, size - fontSize);
    const Colour colour{0.25f, 0.5f, 0.75f, 0.5f};
    for (const float scale : {0.53f, 1.0f, -2.0f, 1e30f, NAN}) {
        TextWidth(font, text, scale);
        TextHeight(font, scale);
        const std::vector<Quad> glyphs = LayOutText(font, -7, 1 << 30, scale, colour, text);
        Check(glyphs.size() <= text.size());
        for (const Quad& q : glyphs) Check(q.picture == font.picture && q.colour.a == 0.5f);
    }
    return 0;
}
