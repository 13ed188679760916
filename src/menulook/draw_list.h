// What the UI hands the engine to paint an open menu (Menu_Paint, Window_Paint, Item_Paint,
// Item_Text_Paint in ui_shared.c; the drawing routines of ui_atoms.c and ui_main.c), in order, at
// the game's 640 by 480 mode, where the UI's scale is 1: pictures as trap_R_DrawStretchPic is
// handed them, in the colour then set, and the texts as trap_R_DrawText is handed them.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "menulook/menu_defs.h"
#include "menulook/quad.h"
#include "menulook/text_measure.h"

namespace corvane::menulook {

// The picture of shader handle 0, which a missing or refused picture name gives: the engine
// draws its own default picture.
inline constexpr const char* kDefaultPicture = "<default>";

struct TextCall {
    int x = 0, y = 0;  // the text's top left, truncated to whole units as UI_DrawText does
    float scale = 1;
    std::string font;  // as the menu names it; empty for none, which the engine draws nothing in
    Colour colour;     // the item's forecolor; the text's colour codes are the engine's part
    std::string text;
};

using DrawCall = std::variant<Quad, TextCall>;

// The menu as it is first painted once opened by the digit keys alone: no item has the focus or
// the mouse, and no cursor is drawn. Texts are placed with the measure given.
std::vector<DrawCall> MakeDrawList(const MenuDef& menu, const TextMeasure& measure);

}  // namespace corvane::menulook
