// The colours of both windows and the owner-drawn pieces: grey button faces, slot box items.
#pragma once

#include <windows.h>

namespace corvane::gui {

inline constexpr COLORREF kBlack = RGB(0, 0, 0);
inline constexpr COLORREF kWhite = RGB(255, 255, 255);
inline constexpr COLORREF kLightGrey = RGB(224, 224, 224);
inline constexpr COLORREF kGrey = RGB(128, 128, 128);
inline constexpr COLORREF kDarkRed = RGB(64, 0, 0);
inline constexpr COLORREF kTitleRed = RGB(128, 0, 0);
inline constexpr COLORREF kBlue = RGB(0, 0, 255);

// Gives a control's DC its colours and returns the brush for its background.
LRESULT ColourControl(HDC dc, COLORREF text, COLORREF back, HBRUSH backBrush, bool transparent);

// A push button with a grey face, raised or pressed, its caption in `font`.
void DrawFaceButton(const DRAWITEMSTRUCT& item, HFONT font) noexcept;
// Group boxes paint their whole inside, frame and caption here, in the colours their parent
// gives through WM_CTLCOLORSTATIC: Wine's common controls 6 would draw the caption in the system's
// text colour, and a group box leaves its inside to the parent, which clips its children.
void PaintFramesOurselves(HWND groupBox);
// One entry of a slot box, in its field or its drop-down list.
void DrawSlotItem(const DRAWITEMSTRUCT& item, HFONT font);

}  // namespace corvane::gui
