// The draw list of an open menu, call by call, as the game's paint code hands it to the engine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_font_bytes.h"
#include "menufile/menu_writer.h"
#include "menulook/draw_call_line.h"
#include "menulook/draw_list.h"
#include "menulook/menu_parse.h"
#include "platform/code_page.h"
#include "test_support.h"

namespace corvane::menulook {
namespace {

using Lines = std::vector<std::string>;

// Every text 12 units a character at scale 1.
const GameFont& Mono() {
    static const GameFont font = testing::MonoFont();
    return font;
}

Lines Draw(const MenuDef& menu, const TextMeasure& measure) {
    Lines lines;
    for (const DrawCall& call : MakeDrawList(menu, measure)) lines.push_back(DrawCallLine(call));
    return lines;
}

Lines Draw(const std::string& file) {
    return Draw(ReadRadioMenu(file), FontFileMeasure([](const std::string&) { return &Mono(); }));
}

Lines DrawItems(const std::string& body) {
    return Draw("menuDef { name ingame_radio rect 0 0 640 480 " + body + " }");
}

const Lines kFrame = {
    R"(pic x=4 y=5 w=8 h=8 shader="gfx/menus/ingame/frame_topleft.png" color=1,1,1,1)",
    R"(pic x=10 y=5 w=220 h=8 shader="gfx/menus/ingame/frame_top.png" color=1,1,1,1)",
    R"(pic x=230 y=5 w=8 h=8 shader="gfx/menus/ingame/frame_topright.png" color=1,1,1,1)",
    R"(pic x=4 y=245 w=8 h=8 shader="gfx/menus/ingame/frame_bottomleft.png" color=1,1,1,1)",
    R"(pic x=10 y=245 w=220 h=8 shader="gfx/menus/ingame/frame_bottom.png" color=1,1,1,1)",
    R"(pic x=230 y=245 w=8 h=8 shader="gfx/menus/ingame/frame_bottomright.png" color=1,1,1,1)",
    R"(pic x=230 y=10 w=8 h=235 shader="gfx/menus/ingame/frame_right.png" color=1,1,1,1)",
    R"(pic x=4 y=10 w=8 h=235 shader="gfx/menus/ingame/frame_left.png" color=1,1,1,1)",
    // The title: its border moves it by 1, its fill lies 1 further in and 2 smaller.
    R"(pic x=12 y=12 w=216 h=28 shader="white" color=0,0,0,0.25 st=0,0,0,0)",
    R"(pic x=11 y=11 w=218 h=1 shader="white" color=0,0,0,1 st=0,0,0,0)",
    R"(pic x=11 y=40 w=218 h=1 shader="white" color=0,0,0,1 st=0,0,0,0)",
    R"(pic x=11 y=11 w=1 h=30 shader="white" color=0,0,0,1 st=0,0,0,0)",
    R"(pic x=228 y=11 w=1 h=30 shader="white" color=0,0,0,1 st=0,0,0,0)",
    // "^7RADIO" is 37.8 wide, measured 38: 110 - 19, then the border twice and the menu's 10.
    R"(text x=103 y=18 scale=0.63 font="hud" color=0,0,0,1 text="^7RADIO")",
};

TEST(MenuLook, TheWritersOwnFiles) {
    for (const VoiceSet set : {VoiceSet::Standard, VoiceSet::Zarn}) {
        for (const bool transparent : {false, true}) {
            SCOPED_TRACE(::testing::Message() << (set == VoiceSet::Zarn ? "Zarn" : "Standard")
                                              << (transparent ? ", transparent" : ""));
            Lines expected;
            if (!transparent) {
                expected.push_back(
                    R"(pic x=10 y=10 w=220 h=240 shader="gfx/menus/ingame/background.png" )"
                    "color=1,1,1,1");
            }
            expected.insert(expected.end(), kFrame.begin(), kFrame.end());
            expected.push_back(
                R"(text x=30 y=40 scale=0.53 font="hud" color=0,0,0,1 text="^71. ^3Advance!")");
            for (int slot = 2; slot <= 10; ++slot) {
                expected.push_back("text x=30 y=" + std::to_string(20 * slot + 20) +
                                   R"( scale=0.53 font="hud" color=0,0,0,1 text="^7)" +
                                   std::to_string(slot % 10) + R"(. ^3")");
            }
            EXPECT_EQ(Draw(FormatMenuFile(corvane::testing::SingleMenu(set, {{1, 0}}, transparent),
                                          platform::kWindows1252)),
                      expected);
        }
    }
}

TEST(MenuLook, PaintRulesCallByCall) {
    const struct {
        const char* rule;
        std::string items;
        Lines calls;
    } cases[] = {
        {"a full border: the item moved, the fill inset, lines in bordercolor, the text moved "
         "again",
         "itemDef { visible 1 style 1 rect 10 20 100 50 border 1 backcolor .1 .2 .3 .4 "
         "bordercolor 1 0 0 1 textalignx 5 textaligny 7 text \"A\" textfont \"hud\" "
         "forecolor 0 1 0 1 }",
         {R"(pic x=12 y=22 w=98 h=48 shader="white" color=0.1,0.2,0.3,0.4 st=0,0,0,0)",
          R"(pic x=11 y=21 w=100 h=1 shader="white" color=1,0,0,1 st=0,0,0,0)",
          R"(pic x=11 y=70 w=100 h=1 shader="white" color=1,0,0,1 st=0,0,0,0)",
          R"(pic x=11 y=21 w=1 h=50 shader="white" color=1,0,0,1 st=0,0,0,0)",
          R"(pic x=110 y=21 w=1 h=50 shader="white" color=1,0,0,1 st=0,0,0,0)",
          R"(text x=17 y=29 scale=1 font="hud" color=0,1,0,1 text="A")"}},
        {"a horizontal border",
         "itemDef { visible 1 border 2 rect 0 0 10 10 bordercolor 0 0 1 1 }",
         {R"(pic x=1 y=1 w=10 h=1 shader="white" color=0,0,1,1 st=0,0,0,0)",
          R"(pic x=1 y=10 w=10 h=1 shader="white" color=0,0,1,1 st=0,0,0,0)"}},
        {"a vertical border",
         "itemDef { visible 1 border 3 rect 0 0 10 10 }",
         {R"(pic x=1 y=1 w=1 h=10 shader="white" color=0,0,0,0 st=0,0,0,0)",
          R"(pic x=10 y=1 w=1 h=10 shader="white" color=0,0,0,0 st=0,0,0,0)"}},
        {"another border value insets, but draws no line",
         "itemDef { visible 1 border 7 style 1 rect 0 0 10 10 }",
         {R"(pic x=2 y=2 w=8 h=8 shader="white" color=0,0,0,0 st=0,0,0,0)"}},
        {"a centred text: half its measured width, in whole units",
         "itemDef { visible 1 textalign 1 textalignx 50 textscale 0.55 text \"A\" "
         "textfont \"hud\" }",
         {R"(text x=47 y=0 scale=0.55 font="hud" color=1,1,1,1 text="A")"}},  // 6.6 → 7 → 3
        {"a right-aligned text",
         "itemDef { visible 1 textalign 2 textalignx 50 textscale 0.55 text \"A\" "
         "textfont \"hud\" }",
         {R"(text x=43 y=0 scale=0.55 font="hud" color=1,1,1,1 text="A")"}},
        {"a text's place truncated toward 0",
         "itemDef { visible 1 rect 100.5 -0.5 0 0 textalignx 0.9 textaligny -0.4 text \"A\" }",
         {R"(text x=101 y=0 scale=1 font="" color=1,1,1,1 text="A")"}},
        {"hidden items draw nothing",
         "itemDef { style 1 text \"A\" } itemDef { visible 0 style 2 text \"B\" }",
         {}},
        {"an empty text is not drawn", "itemDef { visible 1 text \"\" textfont \"hud\" }", {}},
        {"a negative width or height flips a picture",
         "itemDef { visible 1 style 2 background \"p\" rect 10 10 -20 30 }"
         "itemDef { visible 1 style 2 background \"p\" rect 10 10 20 -30 }",
         {R"(pic x=10 y=10 w=20 h=30 shader="p" color=1,1,1,1 st=1,0,0,1)",
          R"(pic x=10 y=10 w=20 h=30 shader="p" color=1,1,1,1 st=0,1,1,0)"}},
        {"...but not a fill",
         "itemDef { visible 1 style 1 rect 10 10 -20 30 backcolor 1 1 1 1 }",
         {R"(pic x=10 y=10 w=-20 h=30 shader="white" color=1,1,1,1 st=0,0,0,0)"}},
        {"a picture is tinted by forecolor, never by backcolor",
         "itemDef { visible 1 style 2 background \"p\" backcolor 1 0 0 1 forecolor 0 1 0 .5 }"
         "itemDef { visible 1 style 2 background \"p\" backcolor 1 0 0 1 }",
         {R"(pic x=0 y=0 w=0 h=0 shader="p" color=0,1,0,0.5)",
          R"(pic x=0 y=0 w=0 h=0 shader="p" color=1,1,1,1)"}},
        {"an untinted picture takes the colour a text leaves set",
         "itemDef { visible 1 text \"^3A\" textfont \"hud\" forecolor 1 1 1 .5 }"
         "itemDef { visible 1 style 2 background \"p\" }"
         "itemDef { visible 1 style 2 background \"p\" }",
         {R"(text x=0 y=0 scale=1 font="hud" color=1,1,1,0.5 text="^3A")",
          R"(pic x=0 y=0 w=0 h=0 shader="p" color=1,1,0,0.5)",
          R"(pic x=0 y=0 w=0 h=0 shader="p" color=1,1,1,1)"}},
        {"...but not a text in no font",
         "itemDef { visible 1 text \"^3A\" } itemDef { visible 1 style 2 background \"p\" }",
         {R"(text x=0 y=0 scale=1 font="" color=1,1,1,1 text="^3A")",
          R"(pic x=0 y=0 w=0 h=0 shader="p" color=1,1,1,1)"}},
        {"a filled item with a picture draws it in backcolor",
         "itemDef { visible 1 style 1 background \"p\" backcolor 1 0 0 1 forecolor 0 1 0 1 }",
         {R"(pic x=0 y=0 w=0 h=0 shader="p" color=1,0,0,1)"}},
        {"a picture the engine refuses is its default",
         "itemDef { visible 1 style 2 } itemDef { visible 1 style 2 background \"\" }",
         {R"(pic x=0 y=0 w=0 h=0 shader="<default>" color=1,1,1,1)",
          R"(pic x=0 y=0 w=0 h=0 shader="<default>" color=1,1,1,1)"}},
        {"a text in no font measures 0",
         "itemDef { visible 1 textalign 2 textalignx 50 text \"AB\" }",
         {R"(text x=50 y=0 scale=1 font="" color=1,1,1,1 text="AB")"}},
        {"a radio button paints its window, not its text",
         "itemDef { visible 1 type 2 style 1 text \"A\" textfont \"hud\" }",
         {R"(pic x=0 y=0 w=0 h=0 shader="white" color=0,0,0,0 st=0,0,0,0)"}},
        {"items in file order, each placed from the menu's corner",
         "rect 5 6 0 0 itemDef { visible 1 style 2 background \"b\" rect 1 1 1 1 }"
         "itemDef { visible 1 style 2 background \"a\" rect 1 1 1 1 }",
         {R"(pic x=6 y=7 w=1 h=1 shader="b" color=1,1,1,1)",
          R"(pic x=6 y=7 w=1 h=1 shader="a" color=1,1,1,1)"}},
        {"a full-screen menu draws the default picture over the screen",
         "fullScreen 1",
         {R"(pic x=0 y=0 w=640 h=480 shader="<default>" color=1,1,1,1)"}},
    };
    for (const auto& c : cases) EXPECT_EQ(DrawItems(c.items), c.calls) << c.rule;
}

// A window's own measure, for a font it shows a stand-in for.
class StandIn : public TextMeasure {
public:
    int Width(std::string_view text, const std::string&, float) const override {
        return static_cast<int>(text.size()) * 100;
    }
};

TEST(MenuLook, TheStandInMeasuresWhereTheFontIsMissing) {
    const MenuDef menu = ReadRadioMenu(
        "menuDef { name ingame_radio itemDef { visible 1 textalign 2 textalignx 500 text \"AB\" "
        "textfont \"hud\" } itemDef { visible 1 textalign 2 textalignx 500 text \"AB\" "
        "textfont \"other\" } itemDef { visible 1 textalign 2 textalignx 500 text \"AB\" } }");
    const StandIn standIn;
    const auto hudOnly = [](const std::string& font) { return font == "hud" ? &Mono() : nullptr; };
    EXPECT_EQ(Draw(menu, FontFileMeasure(hudOnly, &standIn)),
              (Lines{R"(text x=476 y=0 scale=1 font="hud" color=1,1,1,1 text="AB")",
                     R"(text x=300 y=0 scale=1 font="other" color=1,1,1,1 text="AB")",
                     R"(text x=500 y=0 scale=1 font="" color=1,1,1,1 text="AB")"}));
    EXPECT_EQ(Draw(menu, FontFileMeasure(hudOnly))[1],
              R"(text x=500 y=0 scale=1 font="other" color=1,1,1,1 text="AB")");
}

TEST(MenuLook, LinesQuoteWhatIsNotPlainText) {
    EXPECT_EQ(DrawCallLine(TextCall{1, 2, 0.5f, "a\"b", {}, "q\\\n\x01\x7F\xE9"}),
              R"(text x=1 y=2 scale=0.5 font="a\"b" color=1,1,1,1 text="q\\\n\x01\x7F\xE9")");
}

}  // namespace
}  // namespace corvane::menulook
