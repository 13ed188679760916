// The game's fonts: fonts/NAME.fontdat, the glyphs' sizes and places on the picture fonts/NAME,
// read as the nearest public renderer of the engine's family reads it (CFontInfo, tr_font.cpp;
// dfontdat_t, qfiles.h), and checked so that no value can lead the look astray.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace corvane::menulook {

inline constexpr std::size_t kGlyphCount = 256;
inline constexpr std::size_t kGlyphRecordSize = 28;  // four shorts, an int, four floats
// sizeof(dfontdat_t): the glyphs, the point size, height, ascender, descender and one short more,
// padded to four bytes. The renderer reads a file of exactly this size, and no other.
inline constexpr std::size_t kFontFileSize = kGlyphCount * kGlyphRecordSize + 12;

struct Glyph {
    std::int16_t width = 0, height = 0, horizAdvance = 0, horizOffset = 0;
    std::int32_t baseline = 0;
    float s = 0, t = 0, s2 = 0, t2 = 0;  // the glyph's corners on the picture
};

struct GameFont {
    std::array<Glyph, kGlyphCount> glyphs{};
    int pointSize = 0, height = 0, ascender = 0, descender = 0;
    std::string picture;  // the shader the glyphs are drawn with
};

// FontDatPath (tr_font.cpp): "fonts/" and the name without its folders, then ".fontdat".
std::string FontFilePath(std::string_view fontName);
// The same path up to its first '.' (COM_StripExtension, q_shared.c): the glyphs' picture.
std::string FontPicture(std::string_view fontName);

// Why the renderer reads no font file of that size: all but kFontFileSize.
std::string WrongFontFileSize(std::uint64_t size);

// Throws Refused, saying why, for a file of another size (the renderer's own check), a point size
// of 0 or less (which the renderer takes for a missing font) and a glyph with a texture corner
// outside 0 to 1. A height of 0 is made up from the point size, as the renderer does.
GameFont ReadGameFont(std::span<const std::uint8_t> file, std::string_view fontName);

}  // namespace corvane::menulook
