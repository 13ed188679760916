// The fonts of the windows: made at a size in twentieths of a point for a DPI, in the designed
// face where it is installed.
#pragma once

#include <windows.h>

namespace corvane::wingui {

// A font `points20` twentieths of a point high (twips), for the DPI; the caller owns it.
HFONT MakeFont(const wchar_t* face, int points20, int weight, UINT dpi);
// The same with the em height in pixels.
HFONT MakeFontOfHeight(const wchar_t* face, int pixels, int weight);
// The installed face when there is one, else `fallback`.
const wchar_t* InstalledFace(const wchar_t* face, const wchar_t* fallback) noexcept;
// The face of the labels, frames, options and plain buttons: the one their layouts were drawn
// with, in its scalable TrueType cut where there is one.
const wchar_t* DialogFace();
inline constexpr int kDialogPoints20 = 160;  // 8 pt

}  // namespace corvane::wingui
