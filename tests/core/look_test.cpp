// The whole menu as the quads the canvas draws, with the texts a window must draw itself.
#include <gtest/gtest.h>

#include <string>

#include "game_font_bytes.h"
#include "menufile/menu_writer.h"
#include "menulook/font_layout.h"
#include "menulook/look.h"
#include "menulook/menu_parse.h"
#include "platform/code_page.h"
#include "test_support.h"

namespace corvane::menulook {
namespace {

const GameFont& Mono() {
    static const GameFont font = testing::MonoFont();
    return font;
}

TEST(Look, TheWritersFileInQuads) {
    const MenuDef menu = ReadRadioMenu(FormatMenuFile(
        corvane::testing::SingleMenu(VoiceSet::Zarn, {{7, 6}}, false), platform::kWindows1252));
    EXPECT_EQ(FontsNamed(menu), std::vector<std::string>{"hud"});
    const MenuLook look = LookOf(
        menu, [](const std::string&) { return &Mono(); }, nullptr);
    EXPECT_TRUE(look.standIns.empty());
    // 14 pictures, fills and lines, then "RADIO" and each button's glyphs, codes and spaces left
    // out: "1." and so on, and "Come get some!" in slot 7.
    ASSERT_EQ(look.quads.size(), 14u + 5 + 10 * 2 + 12);
    EXPECT_EQ(look.quads[0].picture, "gfx/menus/ingame/background.png");
    EXPECT_EQ(look.quads[9].picture, "white");
    const Quad& r = look.quads[14];
    EXPECT_EQ(r.picture, "fonts/hud");
    EXPECT_FLOAT_EQ(r.x, 103 + 0.63f);
    EXPECT_FLOAT_EQ(r.y, 18 + 16 * 0.63f - 13 * 0.63f);
    EXPECT_EQ(r.colour.r, 1);                           // ^7 over the black forecolor
    const Quad& c = look.quads[14 + 5 + 6 * 2 + 2];     // the 'C' of slot 7
    EXPECT_FLOAT_EQ(c.x, 30 + 3 * 12 * 0.53f + 0.53f);  // after "7. "
    EXPECT_FLOAT_EQ(c.y, 160 + 16 * 0.53f - 13 * 0.53f);
    EXPECT_EQ(c.colour.b, 0);  // ^3, yellow
    EXPECT_FLOAT_EQ(c.s1, ('C' % 16) / 16.0f);
}

TEST(Look, StandInsWhereAFontIsMissingAndNothingWithoutFont) {
    const MenuDef menu = ReadRadioMenu(
        "menuDef { name ingame_radio "
        "itemDef { visible 1 style 1 } itemDef { visible 1 text \"AB\" textfont \"hud\" } "
        "itemDef { visible 1 text \"CD\" textfont \"lcd\" } itemDef { visible 1 style 1 } "
        "itemDef { visible 1 text \"EF\" } itemDef { text \"GH\" textfont \"hidden\" } "
        "itemDef { visible 1 textfont \"textless\" } }");
    EXPECT_EQ(FontsNamed(menu), (std::vector<std::string>{"hud", "lcd"}));
    const MenuLook look = LookOf(
        menu, [](const std::string& f) { return f == "hud" ? &Mono() : nullptr; }, nullptr);
    ASSERT_EQ(look.quads.size(), 4u);  // a fill, "AB", a fill
    EXPECT_EQ(look.quads[1].picture, "fonts/hud");
    ASSERT_EQ(look.standIns.size(), 1u);
    EXPECT_EQ(look.standIns[0].before, 3u);
    EXPECT_EQ(look.standIns[0].text.text, "CD");
    EXPECT_EQ(look.standIns[0].text.font, "lcd");
}

}  // namespace
}  // namespace corvane::menulook
