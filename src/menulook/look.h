// The radio menu's in-game look, from the bytes of its file to the quads the canvas draws.
//
//   const MenuDef menu = ReadRadioMenu(bytes);               // throws Refused
//   for (const std::string& name : FontsNamed(menu))          // load FontFilePath(name) and
//       fonts[name] = ReadGameFont(fileBytes, name);          // ReadGameFont, or note the refusal
//   const MenuLook look = LookOf(menu, lookup, &standInMeasure);
//
// The look's quads are drawn in order; each stand-in text, a text whose font is not to hand, is
// drawn by the window in a font of its own before the quad it names.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "menulook/draw_list.h"
#include "menulook/menu_defs.h"
#include "menulook/quad.h"
#include "menulook/text_measure.h"

namespace corvane::menulook {

struct StandInText {
    std::size_t before = 0;  // the index of the first quad drawn after it
    TextCall text;
};

struct MenuLook {
    std::vector<Quad> quads;
    std::vector<StandInText> standIns;
};

// The fonts the menu's visible texts name, each once, in the order they are first named.
std::vector<std::string> FontsNamed(const MenuDef& menu);

// Pictures, fills and lines as they are; each text in a font the lookup finds as its glyphs
// (LayOutText); a text in no font nothing, as in the game; the others as stand-ins.
MenuLook LookOf(const std::vector<DrawCall>& drawList, const FontLookup& fonts);

// The two steps in one: the draw list measured by the fonts, and by the stand-in measure where
// the lookup lacks a font (0 without one), then the look.
MenuLook LookOf(const MenuDef& menu, const FontLookup& fonts, const TextMeasure* standIn);

}  // namespace corvane::menulook
