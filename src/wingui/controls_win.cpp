#include "wingui/controls.h"

#include <windows.h>
#include <commctrl.h>

#include "platform/error.h"
#include "wingui/push_buttons.h"
#include "wingui/text_fit.h"
#include "wingui/theme.h"

namespace corvane::wingui {

namespace {
constexpr wchar_t kTooltipsProperty[] = L"Corvane.Tooltips";

bool IsOwnerDrawnButton(const ControlSpec& row) {
    return lstrcmpiW(row.className, WC_BUTTONW) == 0 && (row.style & BS_TYPEMASK) == BS_OWNERDRAW;
}

void AddTooltip(HWND tooltips, HWND parent, HWND control, const wchar_t* text) {
    TOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    // Mouse messages come from the message loop (RelayToTooltips): subclassing every control
    // for the tooltip makes filling the slot boxes many times slower on Wine.
    tool.uFlags = TTF_IDISHWND;
    tool.hwnd = parent;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = const_cast<wchar_t*>(text);
    SendMessageW(tooltips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

}  // namespace

HWND CreateTooltips(HWND parent) {
    HWND tooltips =
        CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, parent, nullptr,
                        GetModuleHandleW(nullptr), nullptr);
    if (tooltips) SetPropW(parent, kTooltipsProperty, tooltips);
    return tooltips;
}

void RelayToTooltips(MSG& message) {
    if (!message.hwnd || message.message < WM_MOUSEFIRST || message.message > WM_MOUSELAST) return;
    auto tooltips =
        static_cast<HWND>(GetPropW(GetAncestor(message.hwnd, GA_ROOT), kTooltipsProperty));
    if (tooltips) SendMessageW(tooltips, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&message));
}

RECT ControlRect(const ControlSpec& row, UINT dpi) {
    RECT r = ToPixels(row.box, dpi);
    r.bottom += Px(row.dropped, dpi);
    return r;
}

void CreateControls(HWND parent, std::span<const ControlSpec> design, UINT dpi,
                    std::span<const HFONT> fonts, HWND tooltips) {
    for (const ControlSpec& row : design) {
        const RECT r = ControlRect(row, dpi);
        HWND control =
            CreateWindowExW(0, row.className, row.caption, WS_CHILD | WS_VISIBLE | row.style,
                            r.left, r.top, r.right - r.left, r.bottom - r.top, parent,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(row.id)),
                            GetModuleHandleW(nullptr), nullptr);
        if (!control) throw platform::Error("Could not create the window's controls.");
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(fonts[row.font]), FALSE);
        if (row.unthemed) RemoveTheme(control);
        if (IsOwnerDrawnButton(row)) GivePushButtonRoles(control);
        if (row.tooltip && tooltips) AddTooltip(tooltips, parent, control, row.tooltip);
        WidenToFitText(control);
    }
}

void LayOutControls(HWND parent, std::span<const ControlSpec> design, UINT dpi,
                    std::span<const HFONT> fonts) {
    for (const ControlSpec& row : design) {
        HWND control = GetDlgItem(parent, row.id);
        const RECT r = ControlRect(row, dpi);
        SetWindowPos(control, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(fonts[row.font]), FALSE);
        WidenToFitText(control);
    }
}

}  // namespace corvane::wingui
