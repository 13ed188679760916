// A text in a game font as the renderer measures and draws it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_font_bytes.h"
#include "menulook/colour_codes.h"
#include "menulook/font_layout.h"

namespace corvane::menulook {
namespace {

using testing::MonoFont;

TEST(FontLayout, WidthAsTheRendererMeasures) {
    GameFont font = MonoFont();
    font.glyphs['.'].horizAdvance = 5;
    font.glyphs['~'].horizAdvance = 0;  // takes the advance of '.'
    const struct {
        std::string text;
        float scale;
        int width;
    } cases[] = {
        {"", 1, 0},
        {"AB", 1, 24},
        {"AB", 0.53f, 13},       // 12.72, rounded up
        {"A", 0.5f, 6},          // exactly 6
        {"^7AB", 1, 24},         // a colour code takes no room
        {"^aAB", 1, 24},         // any character but '^' makes a code
        {"^^", 1, 24},           // "^^" is no code: two glyphs
        {"A^", 1, 24},           // nor '^' at the end
        {"~", 1, 5},             // no advance of its own
        {"AB\nABCD\nA", 1, 48},  // the widest line
        {"ABCD\n", 1, 48},
        {" ", 1, 12},
        {"\r", 1, 5},   // measured as a dot, though never drawn
        {"AB", -1, 0},  // no line is wider than 0
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextWidth(font, c.text, c.scale), c.width) << c.text << " at " << c.scale;
    }
}

TEST(FontLayout, HeightIsThePointSizeScaledAndTruncated) {
    const GameFont font = MonoFont();
    EXPECT_EQ(TextHeight(font, 1), 16);
    EXPECT_EQ(TextHeight(font, 0.53f), 8);  // 8.48
    EXPECT_EQ(TextHeight(font, 0.99f), 15);
    EXPECT_EQ(TextHeight(font, -0.53f), -8);
}

TEST(FontLayout, GlyphsPlacedFromTheBaseline) {
    GameFont font = MonoFont();
    font.glyphs['g'].baseline = 9;  // a descender
    font.glyphs['g'].horizOffset = -2;
    font.glyphs['g'].horizAdvance = 7;
    // The baseline lies at y + (18 - 4 / 2) * scale.
    const std::vector<Quad> glyphs = LayOutText(font, 30, 40, 0.5f, {0, 0, 0, 0.5f}, "Ag B");
    ASSERT_EQ(glyphs.size(), 3u);
    const struct {
        float x, y, w, h;
    } places[] = {
        {30.5f, 41.5f, 5, 8},  // offset 1, baseline 48 less 13 / 2
        {35.0f, 43.5f, 5, 8},  // 30 + 6, offset -1
        {46.0f, 41.5f, 5, 8},  // 36 + 3.5 + a space's 6, offset 0.5
    };
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        EXPECT_FLOAT_EQ(glyphs[i].x, places[i].x) << i;
        EXPECT_FLOAT_EQ(glyphs[i].y, places[i].y) << i;
        EXPECT_FLOAT_EQ(glyphs[i].w, places[i].w) << i;
        EXPECT_FLOAT_EQ(glyphs[i].h, places[i].h) << i;
        EXPECT_EQ(glyphs[i].picture, "fonts/hud");
    }
    EXPECT_FLOAT_EQ(glyphs[0].s1, 1 / 16.0f);
    EXPECT_FLOAT_EQ(glyphs[0].t1, 4 / 16.0f);
    EXPECT_FLOAT_EQ(glyphs[0].s2, 2 / 16.0f);
    EXPECT_FLOAT_EQ(glyphs[0].t2, 5 / 16.0f);
}

TEST(FontLayout, LineEndsReturnAndGoDownByThePointSize) {
    const std::vector<Quad> glyphs = LayOutText(MonoFont(), 10, 20, 1, {}, "AB\nC\r\rD");
    ASSERT_EQ(glyphs.size(), 4u);
    EXPECT_FLOAT_EQ(glyphs[2].x, 11);
    EXPECT_FLOAT_EQ(glyphs[2].y, glyphs[0].y + 16);
    EXPECT_FLOAT_EQ(glyphs[3].x, 23);  // a CR neither draws nor moves
}

TEST(FontLayout, AGlyphWithoutWidthIsDrawnAsADot) {
    GameFont font = MonoFont();
    font.glyphs['\x01'].horizAdvance = 99;  // its own advance is not used either
    font.glyphs[' '].horizAdvance = 0;      // a space has no stand-in
    const std::vector<Quad> glyphs = LayOutText(font, 0, 0, 1, {}, "\x01 A");
    ASSERT_EQ(glyphs.size(), 2u);
    EXPECT_FLOAT_EQ(glyphs[0].s1, font.glyphs['.'].s);
    EXPECT_FLOAT_EQ(glyphs[0].t1, font.glyphs['.'].t);
    EXPECT_FLOAT_EQ(glyphs[1].x, 13);  // after the dot's 12, no space
}

TEST(FontLayout, ColoursFromTheCallThenTheCodesWithTheCallsAlpha) {
    const Colour call{0.1f, 0.2f, 0.3f, 0.5f};
    const std::string text = "A^71^3B^^2C^";
    const std::vector<Quad> glyphs = LayOutText(MonoFont(), 0, 0, 1, call, text);
    const auto& table = ColourTable();
    const Colour white{1, 1, 1, 0.5f}, yellow{1, 1, 0, 0.5f};
    const Colour green{table[2].r, table[2].g, table[2].b, 0.5f};
    const struct {
        char glyph;
        Colour colour;
    } expected[] = {{'A', call},  {'1', white}, {'B', yellow}, {'^', yellow},  // "^^" is no code
                    {'C', green}, {'^', green}};
    ASSERT_EQ(glyphs.size(), std::size(expected));
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const unsigned char c = expected[i].glyph;
        EXPECT_FLOAT_EQ(glyphs[i].s1, static_cast<float>(c % 16) / 16) << i;
        EXPECT_FLOAT_EQ(glyphs[i].t1, static_cast<float>(c / 16) / 16) << i;
        EXPECT_EQ(glyphs[i].colour.r, expected[i].colour.r) << i;
        EXPECT_EQ(glyphs[i].colour.g, expected[i].colour.g) << i;
        EXPECT_EQ(glyphs[i].colour.b, expected[i].colour.b) << i;
        EXPECT_EQ(glyphs[i].colour.a, expected[i].colour.a) << i;
    }
    const Colour after = ColourAfterText(call, text);
    EXPECT_EQ(after.g, green.g);
    EXPECT_EQ(after.a, 0.5f);
    EXPECT_EQ(ColourAfterText(call, "no codes").r, call.r);
}

// A text drawn in a stand-in font takes the same colours, piece by piece, line by line.
TEST(FontLayout, ColourRunsAsTheGlyphsAreColoured) {
    const Colour call{0.1f, 0.2f, 0.3f, 0.5f};
    const std::vector<TextRun> runs = ColourRuns(call, "A^71. ^3B^^2C\r\nD^7");
    const Colour white{1, 1, 1, 0.5f}, yellow{1, 1, 0, 0.5f};
    const Colour green{ColourTable()[2].r, ColourTable()[2].g, ColourTable()[2].b, 0.5f};
    const struct {
        int line;
        Colour colour;
        const char* text;
    } expected[] = {{0, call, "A"},
                    {0, white, "1. "},
                    {0, yellow, "B^"},  // "^^" is no code
                    {0, green, "C"},
                    {1, green, "D"}};
    ASSERT_EQ(runs.size(), std::size(expected));
    for (std::size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].line, expected[i].line) << i;
        EXPECT_EQ(runs[i].text, expected[i].text) << i;
        EXPECT_EQ(runs[i].colour.r, expected[i].colour.r) << i;
        EXPECT_EQ(runs[i].colour.b, expected[i].colour.b) << i;
        EXPECT_EQ(runs[i].colour.a, expected[i].colour.a) << i;
    }
    EXPECT_TRUE(ColourRuns(call, "^3").empty());
}

TEST(FontLayout, ColourIndexTakesTheLowThreeBits) {
    EXPECT_EQ(ColourIndex('0'), 0);
    EXPECT_EQ(ColourIndex('7'), 7);
    EXPECT_EQ(ColourIndex('8'), 0);
    EXPECT_EQ(ColourIndex('a'), 1);  // 49
    EXPECT_EQ(ColourIndex(' '), 0);  // -16
    EXPECT_EQ(ColourIndex('\xFF'), 7);
}

}  // namespace
}  // namespace corvane::menulook
