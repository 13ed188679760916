// One call of a draw list as a line of text, to check the list against other renderers:
//   pic x=10 y=10 w=220 h=240 shader="gfx/menus/ingame/background.png" color=1,1,1,1
//   text x=30 y=40 scale=0.53 font="hud" color=0,0,0,1 text="^71. ^3Come get some!"
// A picture's texture corners follow as st=S1,T1,S2,T2 where they are not 0,0,1,1. Numbers are
// the shortest that read back as the same float; in quoted texts \" \\ \n and \xHH stand for a
// quote, a backslash, a line end and any other byte below 0x20 or from 0x7F up.
#pragma once

#include <string>

#include "menulook/draw_list.h"

namespace corvane::menulook {

std::string DrawCallLine(const DrawCall& call);

}  // namespace corvane::menulook
