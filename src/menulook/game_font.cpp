#include "menulook/game_font.h"

#include <bit>
#include <cmath>

#include "gamefiles/little_endian.h"
#include "menulook/refused.h"

namespace corvane::menulook {
namespace {

std::int16_t Short(const std::uint8_t* p) {
    return static_cast<std::int16_t>(gamefiles::ReadU16(p));
}
std::int32_t Long(const std::uint8_t* p) {
    return static_cast<std::int32_t>(gamefiles::ReadU32(p));
}
float Float(const std::uint8_t* p) { return std::bit_cast<float>(gamefiles::ReadU32(p)); }

bool OnPicture(float corner) { return corner >= 0.0f && corner <= 1.0f; }  // false for NaN

// Round (qcommon.h).
int Round(float value) { return static_cast<int>(std::floor(value + 0.5f)); }

}  // namespace

std::string FontFilePath(std::string_view fontName) {
    const std::size_t slash = fontName.rfind('/');
    if (slash != std::string_view::npos) fontName.remove_prefix(slash + 1);  // COM_SkipPath
    return "fonts/" + std::string(fontName) + ".fontdat";
}

std::string FontPicture(std::string_view fontName) {
    const std::string path = FontFilePath(fontName);
    return path.substr(0, path.find('.'));
}

std::string WrongFontFileSize(std::uint64_t size) {
    return "the font file is " + std::to_string(size) +
           " bytes long; the game reads only font files of " + std::to_string(kFontFileSize) +
           " bytes";
}

GameFont ReadGameFont(std::span<const std::uint8_t> file, std::string_view fontName) {
    if (file.size() != kFontFileSize) throw Refused(WrongFontFileSize(file.size()));
    GameFont font;
    for (std::size_t i = 0; i < kGlyphCount; ++i) {
        const std::uint8_t* p = file.data() + i * kGlyphRecordSize;
        Glyph& g = font.glyphs[i];
        g.width = Short(p);
        g.height = Short(p + 2);
        g.horizAdvance = Short(p + 4);
        g.horizOffset = Short(p + 6);
        g.baseline = Long(p + 8);
        g.s = Float(p + 12);
        g.t = Float(p + 16);
        g.s2 = Float(p + 20);
        g.t2 = Float(p + 24);
        if (!OnPicture(g.s) || !OnPicture(g.t) || !OnPicture(g.s2) || !OnPicture(g.t2)) {
            throw Refused("the font's glyph " + std::to_string(i) +
                          " has a texture corner outside 0 to 1");
        }
    }
    const std::uint8_t* sizes = file.data() + kGlyphCount * kGlyphRecordSize;
    font.pointSize = Short(sizes);
    font.height = Short(sizes + 2);
    font.ascender = Short(sizes + 4);
    font.descender = Short(sizes + 6);
    // RE_RegisterFont_Real keeps a font only where its point size is above 0.
    if (font.pointSize <= 0) {
        throw Refused("the font's point size is " + std::to_string(font.pointSize) +
                      "; the game takes no font whose point size is not above 0");
    }
    // CFontInfo: "cope with bad fontdat headers".
    if (font.height == 0) {
        font.height = font.pointSize;
        font.ascender = font.pointSize - Round(static_cast<float>(font.pointSize) / 10.0f + 2);
        font.descender = font.height - font.ascender;
    }
    font.picture = FontPicture(fontName);
    return font;
}

}  // namespace corvane::menulook
