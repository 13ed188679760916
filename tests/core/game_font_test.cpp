// The game's font files as the renderer reads them, and the checks that keep a bad one out.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "game_font_bytes.h"
#include "menulook/font_layout.h"
#include "menulook/game_font.h"
#include "menulook/refused.h"

namespace corvane::menulook {
namespace {

using testing::FontFileBytes;
using testing::MonoFont;

// The refusal's reason, or "" when the file is read.
std::string Refusal(const std::vector<std::uint8_t>& file) {
    try {
        ReadGameFont(file, "hud");
        return "";
    } catch (const Refused& refused) {
        return refused.what();
    }
}

TEST(GameFont, ReadsEveryFieldOfTheFile) {
    GameFont font = MonoFont();
    font.glyphs['A'] = {-3, 32767, -32768, -7, -2147483647 - 1, 0.25f, 0.5f, 0.75f, 1.0f};
    const GameFont read = ReadGameFont(FontFileBytes(font), "hud");
    const Glyph& a = read.glyphs['A'];
    EXPECT_EQ(a.width, -3);
    EXPECT_EQ(a.height, 32767);
    EXPECT_EQ(a.horizAdvance, -32768);
    EXPECT_EQ(a.horizOffset, -7);
    EXPECT_EQ(a.baseline, std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(a.s, 0.25f);
    EXPECT_EQ(a.t, 0.5f);
    EXPECT_EQ(a.s2, 0.75f);
    EXPECT_EQ(a.t2, 1.0f);
    EXPECT_EQ(read.glyphs[' '].horizAdvance, 12);
    EXPECT_EQ(read.pointSize, 16);
    EXPECT_EQ(read.height, 18);
    EXPECT_EQ(read.ascender, 14);
    EXPECT_EQ(read.descender, 4);
    EXPECT_EQ(read.picture, "fonts/hud");
}

TEST(GameFont, TheRendererReadsFilesOfOneSizeOnly) {
    const std::vector<std::uint8_t> good = FontFileBytes(MonoFont());
    ASSERT_EQ(good.size(), 7180u);
    EXPECT_EQ(Refusal(good), "");
    std::vector<std::uint8_t> shorter(good.begin(), good.end() - 1);
    EXPECT_EQ(Refusal(shorter),
              "the font file is 7179 bytes long; the game reads only font files of 7180 bytes");
    std::vector<std::uint8_t> longer = good;
    longer.push_back(0);
    EXPECT_NE(Refusal(longer), "");
    EXPECT_NE(Refusal({}), "");
    EXPECT_NE(Refusal(std::vector<std::uint8_t>(1 << 20)), "");
    // Truncated in the middle of a glyph record.
    EXPECT_NE(Refusal(std::vector<std::uint8_t>(good.begin(), good.begin() + 28 * 100 + 5)), "");
}

TEST(GameFont, APointSizeAbove0Only) {
    const struct {
        int pointSize;
        bool read;
    } cases[] = {{1, true}, {32767, true}, {0, false}, {-1, false}, {-32768, false}};
    for (const auto& c : cases) {
        GameFont font = MonoFont();
        font.pointSize = c.pointSize;
        const std::string refusal = Refusal(FontFileBytes(font));
        EXPECT_EQ(refusal.empty(), c.read) << c.pointSize << ": " << refusal;
    }
    GameFont font = MonoFont();
    font.pointSize = 0;
    EXPECT_EQ(Refusal(FontFileBytes(font)),
              "the font's point size is 0; the game takes no font whose point size is not above 0");
}

TEST(GameFont, TextureCornersWithinThePicture) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float corner;
        bool read;
    } cases[] = {
        {0.0f, true},
        {-0.0f, true},
        {1.0f, true},
        {std::nextafter(0.0f, -1.0f), false},
        {std::nextafter(1.0f, 2.0f), false},
        {nan, false},
        {inf, false},
        {-inf, false},
        {3.4e38f, false},
    };
    for (const auto& c : cases) {
        for (int field = 0; field < 4; ++field) {
            GameFont font = MonoFont();
            Glyph& g = font.glyphs[255];
            float* corners[] = {&g.s, &g.t, &g.s2, &g.t2};
            *corners[field] = c.corner;
            const std::string refusal = Refusal(FontFileBytes(font));
            EXPECT_EQ(refusal.empty(), c.read) << c.corner << " in field " << field;
            if (!c.read) {
                EXPECT_EQ(refusal, "the font's glyph 255 has a texture corner outside 0 to 1");
            }
        }
    }
}

TEST(GameFont, AHeightOf0IsMadeUpFromThePointSize) {
    const struct {
        int pointSize, ascender, descender;
    } cases[] = {
        {16, 12, 4},  // 16 - Round(3.6)
        {15, 11, 4},  // 15 - Round(3.5)
        {1, -1, 2},   // 1 - Round(2.1)
    };
    for (const auto& c : cases) {
        GameFont font = MonoFont();
        font.pointSize = c.pointSize;
        font.height = 0;
        const GameFont read = ReadGameFont(FontFileBytes(font), "hud");
        EXPECT_EQ(read.height, c.pointSize);
        EXPECT_EQ(read.ascender, c.ascender) << c.pointSize;
        EXPECT_EQ(read.descender, c.descender) << c.pointSize;
    }
}

TEST(GameFont, HugeValuesMeasureAndLayOutWithoutHarm) {
    GameFont font = MonoFont();
    for (Glyph& g : font.glyphs) g = {32767, 32767, 32767, -32768, 2147483647, 0, 0, 1, 1};
    font.pointSize = font.height = font.descender = 32767;
    font = ReadGameFont(FontFileBytes(font), "hud");
    const std::string text(1020, 'W');
    EXPECT_EQ(TextWidth(font, std::string(500, 'W'), 1.0f), 500 * 32767);
    // Beyond int, as the 32-bit game converts it.
    EXPECT_EQ(TextWidth(font, text, 1e30f), std::numeric_limits<int>::min());
    EXPECT_EQ(TextHeight(font, 1e30f), std::numeric_limits<int>::min());
    EXPECT_EQ(TextWidth(font, text, std::numeric_limits<float>::quiet_NaN()),
              0);  // NaN is no wider
    EXPECT_EQ(LayOutText(font, std::numeric_limits<int>::max(), std::numeric_limits<int>::min(),
                         1e30f, {}, text)
                  .size(),
              1020u);
}

TEST(GameFont, PathsAsTheRendererMakesThem) {
    EXPECT_EQ(FontFilePath("hud"), "fonts/hud.fontdat");
    EXPECT_EQ(FontFilePath("fonts/small/hud"), "fonts/hud.fontdat");
    EXPECT_EQ(FontPicture("hud"), "fonts/hud");
    EXPECT_EQ(FontPicture("a/hud.big"), "fonts/hud");
    EXPECT_EQ(ReadGameFont(FontFileBytes(MonoFont()), "x/lcd").picture, "fonts/lcd");
}

}  // namespace
}  // namespace corvane::menulook
