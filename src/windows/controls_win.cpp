// clang-format off
#include <windows.h>  // before commctrl.h
#include <commctrl.h>
// clang-format on
#include <uxtheme.h>

#include "windows/controls.h"

namespace corvane::gui {

HWND CreateTooltips(HWND parent) {
    return CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                           CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, parent,
                           nullptr, GetModuleHandleW(nullptr), nullptr);
}

void CreateControls(HWND parent, std::span<const ControlSpec> design, HWND tooltips) {
    for (const ControlSpec& spec : design) {
        HWND control =
            CreateWindowExW(0, spec.className, spec.caption, WS_CHILD | WS_VISIBLE | spec.style, 0,
                            0, 0, 0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(spec.id)),
                            GetModuleHandleW(nullptr), nullptr);
        if (spec.unthemed) SetWindowTheme(control, L"", L"");
        if (spec.tooltip && tooltips) {
            TOOLINFOW tool{};
            tool.cbSize = sizeof(tool);
            tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
            tool.hwnd = parent;
            tool.uId = reinterpret_cast<UINT_PTR>(control);
            tool.lpszText = const_cast<wchar_t*>(spec.tooltip);
            SendMessageW(tooltips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
        }
    }
}

void LayOutControls(HWND parent, std::span<const ControlSpec> design, UINT dpi, HFONT font) {
    for (const ControlSpec& spec : design) {
        HWND control = GetDlgItem(parent, spec.id);
        const RECT r = ToPixels(spec.box, dpi);
        SetWindowPos(control, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
}

}  // namespace corvane::gui
