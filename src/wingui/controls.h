// Controls built from a design table: one row a control, in tab order.
#pragma once

#include <windows.h>

#include <span>

#include "wingui/dpi.h"

namespace corvane::wingui {

struct ControlSpec {
    int id;
    const wchar_t* className;
    const wchar_t* caption;
    DWORD style;   // WS_CHILD | WS_VISIBLE are added
    TwipsBox box;  // in the window's client area
    const wchar_t* tooltip = nullptr;
    bool unthemed = false;  // themed buttons ignore the colours we give them
    int font = 0;           // which of the window's fonts
    int dropped = 0;        // a combo box's drop-down list below its field, in twips
};

// Creates the controls in table order, so z-order gives tab order, each at its box for the DPI
// with fonts[row.font], and their tooltips. Owner-drawn buttons take the push-button roles.
void CreateControls(HWND parent, std::span<const ControlSpec> design, UINT dpi,
                    std::span<const HFONT> fonts, HWND tooltips);
// After a DPI change: every control of the table to its box at the DPI, with its font.
void LayOutControls(HWND parent, std::span<const ControlSpec> design, UINT dpi,
                    std::span<const HFONT> fonts);
// The window rectangle of a control at the DPI, its drop-down list included.
RECT ControlRect(const ControlSpec& row, UINT dpi);
HWND CreateTooltips(HWND parent);
// Hands a mouse message for a control to the tooltips of the control's window.
void RelayToTooltips(MSG& message);

// Twips per pixel at 96 DPI: the unit the designs were drawn in.
inline constexpr int kTwipsPerPixel = 15;

}  // namespace corvane::wingui
