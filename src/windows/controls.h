// Controls built from a design table: one row a control, in tab order.
#pragma once

#include <windows.h>

#include <span>

#include "windows/dpi.h"

namespace corvane::gui {

struct ControlSpec {
    int id;
    const wchar_t* className;
    const wchar_t* caption;
    DWORD style;   // WS_CHILD | WS_VISIBLE are added
    TwipsBox box;  // in the window's client area
    const wchar_t* tooltip = nullptr;
    bool unthemed = false;  // themed buttons ignore the colours we give them
};

// Creates the controls in table order, so z-order gives tab order, and their tooltips.
void CreateControls(HWND parent, std::span<const ControlSpec> design, HWND tooltips);
// Moves every control of the table to its box at the DPI and gives it `font`.
void LayOutControls(HWND parent, std::span<const ControlSpec> design, UINT dpi, HFONT font);
HWND CreateTooltips(HWND parent);
// Hands a mouse message for a control to the tooltips of the control's window.
void RelayToTooltips(MSG& message);

// Twips per pixel at 96 DPI: the unit the designs were drawn in.
inline constexpr int kTwipsPerPixel = 15;

}  // namespace corvane::gui
