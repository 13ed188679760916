// Twips to pixels by the window's DPI, with fallbacks for Windows without per-monitor DPI.
#pragma once

#include <windows.h>

#include "wingui/dpi_source.h"

namespace corvane::wingui {

inline constexpr int kTwipsPerInch = 1440;

struct TwipsBox {
    int left, top, width, height;
};

inline int Px(int twips, UINT dpi) { return MulDiv(twips, static_cast<int>(dpi), kTwipsPerInch); }
RECT ToPixels(const TwipsBox& box, UINT dpi);

// The ways the system tells a window's DPI, newest first; a query the system lacks is null.
struct DpiQueries {
    UINT(WINAPI* forWindow)(HWND) = nullptr;  // GetDpiForWindow, Windows 10 1607 on
    // GetDpiForMonitor from shcore.dll, Windows 8.1 on; the second argument is MDT_*.
    HRESULT(WINAPI* forMonitor)(HMONITOR, int, UINT*, UINT*) = nullptr;
};
// Those of this system, looked up once.
const DpiQueries& SystemDpiQueries();

// The window's own DPI from the newest query that answers, else the screen's LOGPIXELSY.
UINT WindowDpi(HWND hwnd, const DpiQueries& queries);

// The window rectangle whose client area is `width` by `height` twips, at the origin.
RECT FrameForClient(int width, int height, DWORD style, DWORD exStyle, UINT dpi);
// Resizes the window so that its client area is `width` by `height` pixels, by its frame as it
// is; true when it had to change.
bool FitClientArea(HWND hwnd, int width, int height);

// WM_GETDPISCALEDSIZE, which the headers give only for Windows 10 1703 on, where it comes.
inline constexpr UINT kGetDpiScaledSize = 0x02E4;
// WM_GETDPISCALEDSIZE (per-monitor v2): `size` becomes the window's size for a client area of
// `width` by `height` twips at the new DPI. Returns the message's result.
LRESULT AnswerDpiScaledSize(SIZE& size, int width, int height, DWORD style, DWORD exStyle,
                            UINT dpi);
// WM_DPICHANGED: the window takes the position the system suggests and a client area of
// `width` by `height` pixels. Under per-monitor v1 the suggested size scales the frame as well,
// which would grow the client area.
void MoveToSuggested(HWND hwnd, const RECT& suggested, int width, int height);

}  // namespace corvane::wingui
