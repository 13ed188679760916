// Texts that fit the room they are given, in whichever face the system gave for the one asked.
#pragma once

#include <windows.h>

namespace corvane::wingui {

// Widens a label, option button or check box to the right, no further than its parent's client
// area, when its text in its font needs more room than its box has; other controls, and texts
// that fit, keep their boxes.
void WidenToFitText(HWND control);

// `face` at `points20` (twips) for the DPI, or the largest smaller size at which `text` drawn
// with `format` (DrawText flags) fits `room` pixels; the caller owns the font.
HFONT FittedFont(const wchar_t* face, int points20, int weight, UINT dpi, const wchar_t* text,
                 SIZE room, UINT format);

}  // namespace corvane::wingui
