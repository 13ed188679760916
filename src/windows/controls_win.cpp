// clang-format off
#include <windows.h>  // before commctrl.h
#include <commctrl.h>
// clang-format on
#include <uxtheme.h>

#include "windows/controls.h"

namespace corvane::gui {

namespace {
constexpr wchar_t kTooltipsProperty[] = L"Corvane.Tooltips";
}

HWND CreateTooltips(HWND parent) {
    HWND tooltips =
        CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, parent, nullptr,
                        GetModuleHandleW(nullptr), nullptr);
    SetPropW(parent, kTooltipsProperty, tooltips);
    return tooltips;
}

void RelayToTooltips(MSG& message) {
    if (!message.hwnd || message.message < WM_MOUSEFIRST || message.message > WM_MOUSELAST) return;
    auto tooltips =
        static_cast<HWND>(GetPropW(GetAncestor(message.hwnd, GA_ROOT), kTooltipsProperty));
    if (tooltips) SendMessageW(tooltips, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&message));
}

void CreateControls(HWND parent, std::span<const ControlSpec> design, HWND tooltips) {
    for (const ControlSpec& row : design) {
        HWND control =
            CreateWindowExW(0, row.className, row.caption, WS_CHILD | WS_VISIBLE | row.style, 0,
                            0, 0, 0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(row.id)),
                            GetModuleHandleW(nullptr), nullptr);
        if (row.unthemed) SetWindowTheme(control, L"", L"");
        if (row.tooltip && tooltips) {
            TOOLINFOW tool{};
            tool.cbSize = sizeof(tool);
            // Mouse messages come from the message loop (RelayToTooltips): subclassing every
            // control for the tooltip makes filling the slot boxes many times slower on Wine.
            tool.uFlags = TTF_IDISHWND;
            tool.hwnd = parent;
            tool.uId = reinterpret_cast<UINT_PTR>(control);
            tool.lpszText = const_cast<wchar_t*>(row.tooltip);
            SendMessageW(tooltips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
        }
    }
}

void LayOutControls(HWND parent, std::span<const ControlSpec> design, UINT dpi, HFONT font) {
    for (const ControlSpec& row : design) {
        HWND control = GetDlgItem(parent, row.id);
        const RECT r = ToPixels(row.box, dpi);
        SetWindowPos(control, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
}

}  // namespace corvane::gui
