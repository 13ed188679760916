#include "wingui/text_fit.h"

#include <windows.h>
#include <commctrl.h>

#include <string>

#include "platform/wide_text_win.h"
#include "wingui/dpi.h"
#include "wingui/fonts.h"
#include "wingui/gdi.h"

namespace corvane::wingui {
namespace {

// DrawText's layout of `text` in `font`, `width` pixels wide where it wraps.
SIZE Measure(HDC dc, HFONT font, const std::wstring& text, UINT format, int width) noexcept {
    ScopedSelect selected(dc, font);
    RECT r{0, 0, width, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, format | DT_CALCRECT);
    return {r.right - r.left, r.bottom - r.top};
}

bool Fits(SIZE need, SIZE room) { return need.cx <= room.cx && need.cy <= room.cy; }

std::wstring TextOf(HWND control) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return text;
}

// The width a static control's text needs, no more than `most`; its height stays.
int StaticWidthNeeded(HWND control, const std::wstring& text, SIZE room, int most) noexcept {
    const LONG style = GetWindowLongW(control, GWL_STYLE);
    const LONG type = style & SS_TYPEMASK;
    const UINT prefix = style & SS_NOPREFIX ? DT_NOPREFIX : 0;
    auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    const ScopedGetDC dc(control);
    int width = room.cx;
    if (type == SS_LEFTNOWORDWRAP) {
        width = Measure(dc.get(), font, text, DT_EXPANDTABS | prefix, 0).cx;
    } else if (type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT) {
        // Wrapped text that runs below the box: a pixel or two more width keeps it on its lines.
        const UINT format = DT_WORDBREAK | DT_EXPANDTABS | prefix;
        while (width < most && !Fits(Measure(dc.get(), font, text, format, width), room)) ++width;
    }
    return width < most ? width : most;
}

int ButtonWidthNeeded(HWND control, int current) {
    const LONG type = GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK;
    if (type != BS_AUTORADIOBUTTON && type != BS_RADIOBUTTON && type != BS_AUTOCHECKBOX &&
        type != BS_CHECKBOX) {
        return current;
    }
    // The button's own measure: its glyph, the gap and the text in its font.
    SIZE ideal{0, 0};
    if (!SendMessageW(control, BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&ideal)))
        return current;
    return ideal.cx;
}

}  // namespace

void WidenToFitText(HWND control) {
    const std::wstring text = TextOf(control);
    if (text.empty()) return;
    wchar_t kind[16] = {};
    GetClassNameW(control, kind, 16);
    RECT box, parent;
    GetWindowRect(control, &box);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&box), 2);
    GetClientRect(GetParent(control), &parent);
    const SIZE room{box.right - box.left, box.bottom - box.top};
    const int most = parent.right - box.left;
    int width = room.cx;
    if (lstrcmpiW(kind, WC_STATICW) == 0) {
        width = StaticWidthNeeded(control, text, room, most);
    } else if (lstrcmpiW(kind, WC_BUTTONW) == 0) {
        width = ButtonWidthNeeded(control, room.cx);
    }
    if (width > most) width = most;
    if (width <= room.cx) return;
    SetWindowPos(control, nullptr, 0, 0, width, room.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

HFONT FittedFont(const wchar_t* face, int points20, int weight, UINT dpi, const wchar_t* text,
                 SIZE room, UINT format) {
    const ScopedGetDC screen(nullptr);
    for (int height = Px(points20, dpi); height > 0; --height) {
        OwnedFont font(MakeFontOfHeight(face, height, weight));
        if (!font || Fits(Measure(screen.get(), font.get(), text, format, room.cx), room) ||
            height == 1) {
            return font.release();
        }
    }
    return nullptr;
}

}  // namespace corvane::wingui
