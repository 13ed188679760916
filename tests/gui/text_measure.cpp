#include "gui/text_measure.h"

#include <windows.h>
#include <commctrl.h>

#include "gui/gui_test_support.h"
#include "wingui/gdi.h"

namespace corvane::testing {
namespace {

std::wstring ClassOf(HWND control) {
    wchar_t name[64] = {};
    GetClassNameW(control, name, 64);
    return name;
}

// The text's extent as DrawText lays it out with `format`, `width` wide when it wraps.
SIZE TextExtent(HWND control, const std::wstring& text, UINT format, int width) {
    const wingui::ScopedGetDC dc(control);
    const wingui::ScopedSelect font(
        dc.get(), reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    RECT r{0, 0, width, 0};
    DrawTextW(dc.get(), text.c_str(), -1, &r, format | DT_CALCRECT);
    return {r.right - r.left, r.bottom - r.top};
}

int AverageCharWidth(HWND control) {
    const wingui::ScopedGetDC dc(control);
    const wingui::ScopedSelect font(
        dc.get(), reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc.get(), &metrics);
    return metrics.tmAveCharWidth;
}

}  // namespace

bool MeasureTextFit(HWND control, TextFit& fit, int width) {
    const std::wstring text = TextOf(control);
    if (text.empty()) return false;
    RECT client;
    GetClientRect(control, &client);
    fit.room = {width > 0 ? width : client.right, client.bottom};
    const LONG style = GetWindowLongW(control, GWL_STYLE);
    const std::wstring kind = ClassOf(control);
    if (_wcsicmp(kind.c_str(), WC_STATICW) == 0) {
        const LONG type = style & SS_TYPEMASK;
        const UINT prefix = style & SS_NOPREFIX ? DT_NOPREFIX : 0;
        if (type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT) {
            fit.need =
                TextExtent(control, text, DT_WORDBREAK | DT_EXPANDTABS | prefix, fit.room.cx);
        } else if (type == SS_LEFTNOWORDWRAP) {
            fit.need = TextExtent(control, text, DT_EXPANDTABS | prefix, 0);
        } else {
            return false;
        }
        return true;
    }
    if (_wcsicmp(kind.c_str(), WC_BUTTONW) != 0) return false;
    switch (style & BS_TYPEMASK) {
        case BS_OWNERDRAW: {
            // The face's raised edge and the default button's frame take 3 pixels a side.
            const SIZE text_ = TextExtent(control, text, DT_SINGLELINE, 0);
            fit.need = {text_.cx + 6, text_.cy + 6};
            return true;
        }
        case BS_GROUPBOX: {
            // The caption stands one average character in, with half a character of gap a side.
            const SIZE text_ = TextExtent(control, text, DT_SINGLELINE | DT_NOPREFIX, 0);
            fit.need = {text_.cx + 2 * AverageCharWidth(control) + 2, text_.cy};
            return true;
        }
        default:
            fit.need = {0, 0};
            return SendMessageW(control, BCM_GETIDEALSIZE, 0,
                                reinterpret_cast<LPARAM>(&fit.need)) != 0;
    }
}

}  // namespace corvane::testing
