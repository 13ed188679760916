#include "wingui/designed_window.h"

#include <algorithm>
#include <utility>

namespace corvane::wingui {

RECT CentredFrame(const WindowDesign& design, UINT dpi, HMONITOR monitor) {
    RECT frame = FrameFor(design, dpi);
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (monitor && GetMonitorInfoW(monitor, &info)) screen = info.rcMonitor;
    OffsetRect(
        &frame,
        screen.left + ((screen.right - screen.left) - (frame.right - frame.left)) / 2 - frame.left,
        screen.top + ((screen.bottom - screen.top) - (frame.bottom - frame.top)) / 2 - frame.top);
    return frame;
}

Look::Look(UINT dpi, std::span<const HFONT> fonts, std::span<const COLORREF> brushes)
    : dpi_(dpi), fontCount_(fonts.size()), brushCount_(brushes.size()) {
    std::copy(fonts.begin(), fonts.end(), fonts_.begin());
    std::copy(brushes.begin(), brushes.end(), colours_.begin());
    for (std::size_t i = 0; i < brushCount_; ++i) brushes_[i] = CreateSolidBrush(colours_[i]);
}

Look::~Look() {
    for (HFONT font : fonts_) {
        if (font) DeleteObject(font);
    }
    for (HBRUSH brush : brushes_) {
        if (brush) DeleteObject(brush);
    }
}

HBRUSH Look::brush(COLORREF colour) const {
    for (std::size_t i = 0; i < brushCount_; ++i) {
        if (colours_[i] == colour) return brushes_[i];
    }
    return nullptr;
}

bool DesignedWindow::Load(HWND window) {
    window_ = window;
    family_.WindowLoaded(window);
    look_ = lookFor_(family_.dpi().window(window));
    return FitClientArea(window, Px(design_.clientWidth, dpi()), Px(design_.clientHeight, dpi()));
}

void DesignedWindow::ChangeDpi(WPARAM wParam, LPARAM lParam) {
    const UINT dpi = HIWORD(wParam);
    auto previous = std::exchange(look_, lookFor_(dpi));  // kept until the controls have new fonts
    MoveToSuggested(window_, *reinterpret_cast<const RECT*>(lParam), Px(design_.clientWidth, dpi),
                    Px(design_.clientHeight, dpi));
    LayOutControls(window_, design_.controls, dpi, look_->fonts());
    InvalidateRect(window_, nullptr, TRUE);
}

LRESULT DesignedWindow::Answer(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case DM_GETDEFID:
            return MAKELRESULT(IDOK, DC_HASDEFID);
        case kGetDpiScaledSize:
            return AnswerDpiScaledSize(*reinterpret_cast<SIZE*>(lParam), design_.clientWidth,
                                       design_.clientHeight, design_.style, design_.exStyle,
                                       static_cast<UINT>(wParam));
        case WM_DPICHANGED:
            ChangeDpi(wParam, lParam);
            return 0;
        case WM_NCDESTROY:
            family_.WindowUnloaded(window);
            return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace corvane::wingui
