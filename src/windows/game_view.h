// What the game shows behind its menu, where the menu lets it through: in the look window, a
// neutral pattern that says so.
#pragma once

#include <windows.h>

#include "windows/look_source.h"

namespace corvane::gui {

// The game view over the whole of the game's screen within `pixels`, which `dc` draws on; the
// pixels past the screen's edge are left as they are.
void PaintGameView(const LookPixels& pixels, HDC dc);

}  // namespace corvane::gui
