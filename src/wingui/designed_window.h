// What the main and the help window do alike as windows made from a design: the design as
// data, the fonts and brushes made for the window's DPI, and the answers both give the system.
#pragma once

#include <windows.h>

#include <array>
#include <cstddef>
#include <memory>
#include <span>

#include "wingui/controls.h"
#include "wingui/dpi.h"
#include "wingui/window_family.h"

namespace corvane::wingui {

// A window's client area in twips, its styles, and its controls in tab order.
struct WindowDesign {
    int clientWidth, clientHeight;
    DWORD style, exStyle;
    std::span<const ControlSpec> controls;
};

// The window rectangle around the design's client area at the DPI, at the origin.
inline RECT FrameFor(const WindowDesign& design, UINT dpi) {
    return FrameForClient(design.clientWidth, design.clientHeight, design.style, design.exStyle,
                          dpi);
}

// The same, centred on the monitor, or on the primary screen where the monitor tells nothing.
RECT CentredFrame(const WindowDesign& design, UINT dpi, HMONITOR monitor);

// The fonts a window's controls take, one for each role its design names, and the solid brushes
// it colours them with: made for one DPI, freed together.
class Look {
public:
    static constexpr std::size_t kMostFonts = 4, kMostBrushes = 4;  // more than a window needs

    // Takes the fonts, by role, and makes a brush of each colour.
    template <std::size_t Fonts, std::size_t Brushes>
    Look(UINT dpi, const HFONT (&fonts)[Fonts], const COLORREF (&brushes)[Brushes])
        : Look(dpi, std::span<const HFONT>(fonts), std::span<const COLORREF>(brushes)) {
        static_assert(Fonts <= kMostFonts && Brushes <= kMostBrushes);
    }
    ~Look();
    Look(const Look&) = delete;
    Look& operator=(const Look&) = delete;

    UINT dpi() const { return dpi_; }
    std::span<const HFONT> fonts() const { return {fonts_.data(), fontCount_}; }
    HFONT font(int role) const { return fonts_[static_cast<std::size_t>(role)]; }
    // The brush of that colour, one of those the look was made with.
    HBRUSH brush(COLORREF colour) const;

private:
    Look(UINT dpi, std::span<const HFONT> fonts, std::span<const COLORREF> brushes);

    UINT dpi_;
    std::size_t fontCount_, brushCount_;
    std::array<HFONT, kMostFonts> fonts_{};
    std::array<COLORREF, kMostBrushes> colours_{};
    std::array<HBRUSH, kMostBrushes> brushes_{};
};

// One window's share of what designed windows do alike. The window calls Load on WM_CREATE and
// hands Answer every message it leaves; one with more to lay out at a new DPI calls ChangeDpi
// itself and then lays out the rest.
class DesignedWindow {
public:
    // The window's look for a DPI.
    using LookFor = std::unique_ptr<Look> (*)(UINT dpi);

    DesignedWindow(WindowFamily& family, const WindowDesign& design, LookFor lookFor)
        : family_(family), design_(design), lookFor_(lookFor) {}

    const Look& look() const { return *look_; }
    UINT dpi() const { return look_->dpi(); }

    // WM_CREATE: the window counts as loaded, and takes its look and the design's client area
    // at its own DPI. True when the client area had to change: the frame was made at the
    // system's DPI, which is not the window's, and the window must be placed again.
    bool Load(HWND window);
    // Creates those rows of the design at their places, in the look's fonts, with their tooltips
    // where there are tooltips.
    void CreateControls(std::span<const ControlSpec> rows, HWND tooltips = nullptr) const {
        wingui::CreateControls(window_, rows, dpi(), look_->fonts(), tooltips);
    }
    // WM_DPICHANGED: a new look, the place the system suggests with the design's client area,
    // and every control at its place and in its font for the new DPI.
    void ChangeDpi(WPARAM wParam, LPARAM lParam);
    // OK is the default button (DM_GETDEFID), the frame follows the design at a new DPI
    // (WM_GETDPISCALEDSIZE, WM_DPICHANGED), and the window counts as unloaded at WM_NCDESTROY;
    // any other message goes to DefWindowProc.
    LRESULT Answer(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

private:
    WindowFamily& family_;
    const WindowDesign& design_;
    LookFor lookFor_;
    HWND window_ = nullptr;
    std::unique_ptr<Look> look_;
};

}  // namespace corvane::wingui
