#include "wingui/dpi.h"

#include "platform/system_library_win.h"
#include "wingui/gdi.h"

namespace corvane::wingui {
namespace {

constexpr int kEffectiveDpi = 0;  // MDT_EFFECTIVE_DPI

// Every window of ours has user32.dll loaded already.
constexpr wchar_t kUser32[] = L"user32.dll";

}  // namespace

RECT ToPixels(const TwipsBox& box, UINT dpi) {
    const int left = Px(box.left, dpi), top = Px(box.top, dpi);
    return {left, top, left + Px(box.width, dpi), top + Px(box.height, dpi)};
}

UINT SystemDpi() noexcept {
    const int dpi = GetDeviceCaps(ScopedGetDC(nullptr).get(), LOGPIXELSY);
    return dpi > 0 ? static_cast<UINT>(dpi) : 96;
}

// shcore.dll is loaded only where the window cannot tell its DPI itself: loading it costs start-up
// time on every system that has GetDpiForWindow.
const DpiQueries& SystemDpiQueries() {
    static const DpiQueries queries = [] {
        DpiQueries found;
        found.forWindow = platform::ModuleFunction<decltype(DpiQueries::forWindow)>(
            GetModuleHandleW(kUser32), "GetDpiForWindow");
        if (!found.forWindow) {
            found.forMonitor = platform::ModuleFunction<decltype(DpiQueries::forMonitor)>(
                platform::LoadSystemLibrary(L"shcore.dll"), "GetDpiForMonitor");
        }
        return found;
    }();
    return queries;
}

UINT WindowDpi(HWND hwnd) { return WindowDpi(hwnd, SystemDpiQueries()); }

UINT WindowDpi(HWND hwnd, const DpiQueries& queries) {
    if (hwnd && queries.forWindow) {
        if (const UINT dpi = queries.forWindow(hwnd)) return dpi;
    }
    if (hwnd && queries.forMonitor) {
        UINT x = 0, y = 0;
        HMONITOR monitor = MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST);
        if (monitor && SUCCEEDED(queries.forMonitor(monitor, kEffectiveDpi, &x, &y)) && y > 0) {
            return y;
        }
    }
    return SystemDpi();
}

RECT FrameForClient(int width, int height, DWORD style, DWORD exStyle, UINT dpi) {
    using AdjustForDpiFn = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
    static const auto adjustForDpi = platform::ModuleFunction<AdjustForDpiFn>(
        GetModuleHandleW(kUser32), "AdjustWindowRectExForDpi");
    RECT frame{0, 0, Px(width, dpi), Px(height, dpi)};
    if (!adjustForDpi || !adjustForDpi(&frame, style, FALSE, exStyle, dpi)) {
        AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    }
    return frame;
}

bool FitClientArea(HWND hwnd, int width, int height) {
    RECT window, client;
    if (!GetWindowRect(hwnd, &window) || !GetClientRect(hwnd, &client)) return false;
    if (client.right == width && client.bottom == height) return false;
    const int frameWidth = (window.right - window.left) - client.right;
    const int frameHeight = (window.bottom - window.top) - client.bottom;
    SetWindowPos(hwnd, nullptr, 0, 0, width + frameWidth, height + frameHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return true;
}

LRESULT AnswerDpiScaledSize(SIZE& size, int width, int height, DWORD style, DWORD exStyle,
                            UINT dpi) {
    if (dpi == 0) return FALSE;
    const RECT frame = FrameForClient(width, height, style, exStyle, dpi);
    size = {frame.right - frame.left, frame.bottom - frame.top};
    return TRUE;
}

void MoveToSuggested(HWND hwnd, const RECT& suggested, int width, int height) {
    SetWindowPos(hwnd, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    FitClientArea(hwnd, width, height);
}

}  // namespace corvane::wingui
