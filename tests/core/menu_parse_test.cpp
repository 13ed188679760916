// The menu language as the game's UI reads it, for the keywords Corvane's own file uses.
#include <gtest/gtest.h>

#include <string>

#include "menufile/menu_writer.h"
#include "menulook/menu_parse.h"
#include "menulook/refused.h"
#include "platform/code_page.h"
#include "test_support.h"

namespace corvane::menulook {
namespace {

std::string Menu(const std::string& body) {
    return "{\nmenuDef\n{\nname ingame_radio\n" + body + "\n}\n}\n";
}

std::string Repeat(std::string_view piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

std::string Refusal(const std::string& file) {
    try {
        ReadRadioMenu(file);
        return "";
    } catch (const Refused& refused) {
        return refused.what();
    }
}

void ExpectColour(const Colour& c, float r, float g, float b, float a) {
    EXPECT_EQ(c.r, r);
    EXPECT_EQ(c.g, g);
    EXPECT_EQ(c.b, b);
    EXPECT_EQ(c.a, a);
}

TEST(MenuParse, TheWritersOwnFiles) {
    for (const VoiceSet set : {VoiceSet::Standard, VoiceSet::Zarn}) {
        for (const bool transparent : {false, true}) {
            SCOPED_TRACE(::testing::Message() << (set == VoiceSet::Zarn ? "Zarn" : "Standard")
                                              << (transparent ? ", transparent" : ""));
            const std::string file =
                FormatMenuFile(corvane::testing::SingleMenu(set, {{1, 0}, {10, 2}}, transparent),
                               platform::kWindows1252);
            const MenuDef menu = ReadRadioMenu(file);
            EXPECT_EQ(menu.name, "ingame_radio");
            EXPECT_FALSE(menu.visible);
            EXPECT_FALSE(menu.fullScreen);
            EXPECT_EQ(menu.rect.w, 640);
            ExpectColour(menu.focusColor, 1, 0.85f, 0, 1);
            ExpectColour(menu.disableColor, 0.12f, 0.14f, 0.08f, 0.5f);
            EXPECT_EQ(menu.onOpen, "");
            EXPECT_EQ(menu.onClose, "\"exec\" \"ui_team 1\" ; ");
            ASSERT_EQ(menu.items.size(), transparent ? 19u : 20u);
            const ItemDef& first = menu.items[0];
            EXPECT_EQ(first.background, transparent ? "gfx/menus/ingame/frame_topleft.png"
                                                    : "gfx/menus/ingame/background.png");
            EXPECT_EQ(first.style, kStyleShader);
            EXPECT_TRUE(first.visible);
            EXPECT_TRUE(first.decoration);
            EXPECT_FALSE(first.foreColorSet);
            const ItemDef& title = menu.items[transparent ? 8 : 9];
            EXPECT_EQ(title.style, kStyleFilled);
            EXPECT_EQ(title.rect.x, 10);
            EXPECT_EQ(title.rect.w, 218);
            ExpectColour(title.backColor, 0, 0, 0, 0.25f);
            EXPECT_EQ(title.border, kBorderFull);
            EXPECT_EQ(title.borderSize, 1);
            EXPECT_EQ(title.textAlign, kAlignCenter);
            EXPECT_EQ(title.textAlignX, 110);
            EXPECT_EQ(title.textScale, 0.63f);
            EXPECT_EQ(title.font, "hud");
            EXPECT_EQ(title.text, "^7RADIO");
            const ItemDef& slot1 = menu.items[transparent ? 9 : 10];
            const ItemDef& slot10 = menu.items.back();
            EXPECT_EQ(slot1.name, "radio1_button");
            EXPECT_EQ(slot1.type, kItemButton);
            EXPECT_EQ(slot1.text, "^71. ^3Advance!");
            EXPECT_EQ(slot1.hotKey, '1');
            EXPECT_EQ(slot1.textScale, 0.53f);
            ExpectColour(slot1.foreColor, 0, 0, 0, 1);
            EXPECT_EQ(slot1.action,
                      "\"close\" \"ingame_radio\" ; \"exec\" \"cmd vsay_team advance\" ");
            EXPECT_EQ(slot10.rect.y, 220);
            EXPECT_EQ(slot10.hotKey, '0');
            EXPECT_EQ(slot10.text.substr(0, 6), "^70. ^");
        }
    }
}

TEST(MenuParse, KeywordsInAnyCase) {
    const MenuDef menu = ReadRadioMenu(
        "MENUDEF { NAME \"INGAME_Radio\" FULLSCREEN 0 VISIBLE 1 itemdef { VISIBLE 1 "
        "STYLE WINDOW_STYLE_FILLED TYPE ITEM_TYPE_BUTTON RECT 1 2 3 4 BACKGROUND \"p\" "
        "BACKCOLOR 1 0 0 1 FORECOLOR 0 1 0 1 BORDERCOLOR 0 0 1 1 BORDER 2 TEXTALIGNX 5 "
        "TEXTALIGNY 6 textAlign 2 TEXTFONT \"f\" TEXTSCALE 0.5 TEXT \"t\" HOTKEY \"h\" "
        "DECORATION ACTION { } NAME n } }");
    ASSERT_EQ(menu.items.size(), 1u);
    const ItemDef& item = menu.items[0];
    EXPECT_TRUE(menu.visible);
    EXPECT_TRUE(item.visible);
    EXPECT_EQ(item.style, kStyleFilled);
    EXPECT_EQ(item.type, kItemButton);
    EXPECT_EQ(item.rect.h, 4);
    EXPECT_EQ(item.background, "p");
    ExpectColour(item.backColor, 1, 0, 0, 1);
    ExpectColour(item.foreColor, 0, 1, 0, 1);
    ExpectColour(item.borderColor, 0, 0, 1, 1);
    EXPECT_EQ(item.border, kBorderHorizontal);
    EXPECT_EQ(item.textAlignY, 6);
    EXPECT_EQ(item.textAlign, kAlignRight);
    EXPECT_EQ(item.font, "f");
    EXPECT_EQ(item.text, "t");
    EXPECT_EQ(item.hotKey, 'h');
    EXPECT_TRUE(item.decoration);
    EXPECT_EQ(item.name, "n");
}

TEST(MenuParse, AnyOtherKeywordIsRefusedByName) {
    const struct {
        std::string file;
        std::string refusal;
    } cases[] = {
        {Menu("itemDef {\nvisible 1\ntextstyle 3\n}"),
         "line 7: the itemDef keyword \"textstyle\" is not read here"},
        {Menu("border 1"), "line 5: the menuDef keyword \"border\" is not read here"},
        {Menu("itemDef { \"\" }"), "line 5: the itemDef keyword \"\" is not read here"},
        {"assetGlobalDef { }", "line 1: the keyword \"assetGlobalDef\" is not read here"},
        {Menu("itemDef { rect 1 2 x 4 }"), "line 5: rect takes a number, not \"x\""},
        {Menu("itemDef { visible }"), "line 5: visible takes a number, not \"}\""},
        {Menu("itemDef visible 1"), "line 5: itemDef has no {"},
        {Menu("itemDef { action close }"), "line 5: action has no {"},
        {"menuDef { name ingame_radio itemDef { rect", "line 1: the file ends inside rect"},
        {"menuDef { name ingame_radio", "line 1: the file ends inside menuDef"},
        {"menuDef { name ingame_radio" + std::string(1, '\0') + "\n}",
         "line 1: the file ends inside menuDef"},  // at its first NUL
    };
    for (const auto& c : cases) EXPECT_EQ(Refusal(c.file), c.refusal) << c.file;
}

TEST(MenuParse, ValuesAsTheUiTakesThem) {
    const std::string name63(63, 'p');
    const MenuDef menu = ReadRadioMenu(
        Menu("itemDef { visible 1 visible 0 rect -10 -0.5 - 3 -- 4 text 5 hotkey \"\" }\n"
             "itemDef { visible -1 \"rect\" 1 2 3 4 background \"" +
             name63 +
             "\" text \"a\" \"b\" }\n"
             "itemDef { background \"" +
             name63 + "q\" hotkey 12 type 2.9 border 0x3 }"));
    ASSERT_EQ(menu.items.size(), 3u);
    const ItemDef &a = menu.items[0], &b = menu.items[1], &c = menu.items[2];
    EXPECT_TRUE(a.visible);  // "visible 0" never clears it
    EXPECT_EQ(a.rect.x, -10);
    EXPECT_EQ(a.rect.y, -0.5f);
    EXPECT_EQ(a.rect.w, -3);
    EXPECT_EQ(a.rect.h, -4);  // any token led by '-'
    EXPECT_EQ(a.text, "5");
    EXPECT_EQ(a.hotKey, '\0');
    EXPECT_TRUE(b.visible);
    EXPECT_EQ(b.rect.x, 1);  // a keyword in quotes is a keyword
    EXPECT_EQ(b.background, name63);
    EXPECT_EQ(b.text, "ab");
    EXPECT_FALSE(c.visible);
    EXPECT_EQ(c.background, "");  // too long for the engine: handle 0
    EXPECT_EQ(c.hotKey, '1');
    EXPECT_EQ(c.type, 2);
    EXPECT_EQ(c.border, 3);
}

TEST(MenuParse, ScriptsEndAtTheirBrace) {
    const MenuDef menu =
        ReadRadioMenu(Menu("onESC { a \"}\" itemDef { action { exec \"x y\" ; } }"));
    EXPECT_EQ(menu.onEsc, "a ");
    ASSERT_EQ(menu.items.size(), 1u);
    EXPECT_EQ(menu.items[0].action, "\"exec\" \"x y\" ; ");
    const MenuDef cut = ReadRadioMenu(Menu("onClose { " + Repeat("xx ", 400) + "}"));
    EXPECT_EQ(cut.onClose.size(), 1023u);
}

TEST(MenuParse, TheRadioMenuIsTheLastOfItsName) {
    const MenuDef menu = ReadRadioMenu(
        "junk 1 2 ; menuDef { name ingame_radio rect 1 0 0 0 }\n"
        "menuDef { name other rect 2 0 0 0 } menuDef { name INGAME_RADIO rect 3 0 0 0 }\n"
        "menuDef { rect 4 0 0 0 }");
    EXPECT_EQ(menu.rect.x, 3);
    EXPECT_EQ(ReadMenuFile("menuDef { } } menuDef { }").size(), 1u);  // '}' ends the file
    EXPECT_EQ(Refusal("menuDef { name other }"), "the file holds no menu named ingame_radio");
    EXPECT_EQ(Refusal(""), "the file holds no menu named ingame_radio");
    EXPECT_EQ(ReadRadioMenu(Menu("fullScreen 1 rect 5 6 7 8")).rect.x, 0);
    EXPECT_EQ(ReadRadioMenu(Menu("fullScreen 1 rect 5 6 7 8")).rect.w, 640);
}

TEST(MenuParse, WhatTheLookCannotShowIsRefused) {
    const struct {
        std::string body;
        bool shown;
    } cases[] = {
        {"onOpen { }", true},
        {"onOpen { play \"x\" }", false},
        {"itemDef { visible 1 type 0 }", true},
        {"itemDef { visible 1 type 1 }", true},
        {"itemDef { visible 1 type 2 }", true},
        {"itemDef { visible 1 type 5 }", true},
        {"itemDef { visible 1 type 17 }", true},
        {"itemDef { visible 1 type -1 }", true},
        {"itemDef { visible 1 type 4 }", false},
        {"itemDef { visible 1 type 16 }", false},
        {"itemDef { visible 0 type 4 }", true},
        {"itemDef { visible 1 style 3 }", false},
        {"itemDef { visible 1 style 4 }", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Refusal(Menu(c.body)).empty(), c.shown) << c.body;
    }
    EXPECT_EQ(Refusal(Menu("itemDef { name x visible 1 type 6 }")),
              "the item \"x\" is of a type or style drawn by more than its pictures and text");
}

TEST(MenuParse, AtMostTheGamesMenusAndItems) {
    std::string items;
    for (std::size_t i = 0; i < kMaxMenuItems; ++i) items += "itemDef { }\n";
    EXPECT_EQ(ReadRadioMenu(Menu(items)).items.size(), kMaxMenuItems);
    EXPECT_EQ(Refusal(Menu(items + "itemDef { }")), "line 133: a menu holds more than 128 items");
    std::string menus;
    for (std::size_t i = 1; i < kMaxMenus; ++i) menus += "menuDef { }\n";
    EXPECT_EQ(Refusal(menus + Menu("")), "");
    EXPECT_EQ(Refusal(menus + "menuDef { }\n" + Menu("")),
              "line 66: the file holds more than 64 menus");
    std::string padded = Menu("");
    padded += "//" + std::string(kMaxMenuFileSize - padded.size() - 2, 'x');
    EXPECT_EQ(Refusal(padded), "");
    EXPECT_EQ(Refusal(padded + "x"),
              "the menu file is 1048577 bytes long; the look reads menu files of up to 1 MiB");
}

}  // namespace
}  // namespace corvane::menulook
