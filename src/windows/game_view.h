// What the game shows behind its menu, where the menu lets it through: in the look window, the
// canvas's backdrop (menulook/canvas.h) with words that say so.
#pragma once

#include <windows.h>

#include "windows/look_source.h"

namespace corvane::gui {

// The game view over the whole of the game's screen within `pixels`, which their DC draws on too;
// the pixels past the screen's edge are left as they are.
void PaintGameView(const LookPixels& pixels);

}  // namespace corvane::gui
