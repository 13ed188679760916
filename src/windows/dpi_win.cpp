#include "windows/dpi.h"

#include "platform/system_library_win.h"

namespace corvane::gui {
namespace {

constexpr int kEffectiveDpi = 0;  // MDT_EFFECTIVE_DPI

template <class Function>
Function User32(const char* name) {
    return reinterpret_cast<Function>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

int CALLBACK NoteFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

}  // namespace

RECT ToPixels(const TwipsBox& box, UINT dpi) {
    const int left = Px(box.left, dpi), top = Px(box.top, dpi);
    return {left, top, left + Px(box.width, dpi), top + Px(box.height, dpi)};
}

UINT SystemDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : 96;
}

// shcore.dll is loaded only where the window cannot tell its DPI itself: loading it costs start-up
// time on every system that has GetDpiForWindow.
const DpiQueries& SystemDpiQueries() {
    static const DpiQueries queries = [] {
        DpiQueries found;
        found.forWindow = User32<decltype(DpiQueries::forWindow)>("GetDpiForWindow");
        if (!found.forWindow) {
            found.forMonitor = platform::ModuleFunction<decltype(DpiQueries::forMonitor)>(
                platform::LoadSystemLibrary(L"shcore.dll"), "GetDpiForMonitor");
        }
        return found;
    }();
    return queries;
}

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
    static const auto adjustForDpi = User32<AdjustForDpiFn>("AdjustWindowRectExForDpi");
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

HFONT MakeFontOfHeight(const wchar_t* face, int pixels, int weight) {
    LOGFONTW font{};
    font.lfHeight = -pixels;
    font.lfWeight = weight;
    font.lfCharSet = ANSI_CHARSET;
    font.lfQuality = DEFAULT_QUALITY;
    lstrcpynW(font.lfFaceName, face, LF_FACESIZE);
    return CreateFontIndirectW(&font);
}

HFONT MakeFont(const wchar_t* face, int points20, int weight, UINT dpi) {
    return MakeFontOfHeight(face, Px(points20, dpi), weight);
}

const wchar_t* InstalledFace(const wchar_t* face, const wchar_t* fallback) {
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(wanted.lfFaceName, face, LF_FACESIZE);
    bool found = false;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &wanted, NoteFound, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    return found ? face : fallback;
}

const wchar_t* DialogFace() {
    static const wchar_t* face = InstalledFace(L"Microsoft Sans Serif", L"MS Sans Serif");
    return face;
}

}  // namespace corvane::gui
