// The menu language as the UI reads it (UI_ParseMenu in ui_main.c; Menu_Parse, Item_Parse and
// their keywords in ui_shared.c), for the keywords Corvane's own radio menu file uses. Keywords
// match without case; any other keyword is refused by name, where the game would skip it.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "menulook/menu_defs.h"

namespace corvane::menulook {

inline constexpr std::string_view kRadioMenuName = "ingame_radio";
// Twenty times the game's largest menu file; a file of this size or less is read in time and
// memory in proportion to it.
inline constexpr std::size_t kMaxMenuFileSize = 1 << 20;

// Every menuDef of the file, in order. Outside a menuDef the game reads only "menuDef" and a
// closing '}', which ends the file; every other token there is passed over. Throws Refused, also
// for a file over kMaxMenuFileSize.
std::vector<MenuDef> ReadMenuFile(std::string_view file);

// The menu the game opens as its radio menu: the last one named ingame_radio, without case
// (Menus_ActivateByName), as Menu_PostParse leaves it. Throws Refused when there is none, or when
// it holds what the look cannot show: an onOpen script, which the game runs as the menu opens, or
// a visible item of a type or style that draws more than text and pictures.
MenuDef ReadRadioMenu(std::string_view file);

}  // namespace corvane::menulook
