#include "wingui/push_buttons.h"

#include <windows.h>
#include <commctrl.h>

#include "platform/error.h"

namespace corvane::wingui {
namespace {

constexpr wchar_t kPushButtonProperty[] = L"Corvane.PushButton";

bool IsOurPushButton(HWND window) {
    return window && GetPropW(window, kPushButtonProperty) != nullptr;
}

BOOL CALLBACK RedrawIfPushButton(HWND child, LPARAM) {
    if (IsOurPushButton(child)) InvalidateRect(child, nullptr, FALSE);
    return TRUE;
}

LRESULT CALLBACK PushButtonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                DWORD_PTR) {
    switch (message) {
        case WM_GETDLGCODE:
            return DLGC_BUTTON |
                   (HoldsDefaultRole(button) ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
        case BM_SETSTYLE:
            // A dialog manager moves the default role with BS_DEFPUSHBUTTON and BS_PUSHBUTTON;
            // the role follows the focus here already, and the button must stay owner-drawn.
            if (lParam) InvalidateRect(button, nullptr, FALSE);
            return 0;
        case WM_SETFOCUS:
        case WM_KILLFOCUS: {
            const LRESULT result = DefSubclassProc(button, message, wParam, lParam);
            EnumChildWindows(GetParent(button), RedrawIfPushButton, 0);
            return result;
        }
        case WM_NCDESTROY:
            RemovePropW(button, kPushButtonProperty);
            RemoveWindowSubclass(button, PushButtonProc, 0);
            break;
    }
    return DefSubclassProc(button, message, wParam, lParam);
}

}  // namespace

void GivePushButtonRoles(HWND button) {
    if (!SetPropW(button, kPushButtonProperty, reinterpret_cast<HANDLE>(1)) ||
        !SetWindowSubclass(button, PushButtonProc, 0, 0)) {
        throw platform::Error("Could not give a button its push-button role.");
    }
}

bool HoldsDefaultRole(HWND button) {
    HWND parent = GetParent(button);
    HWND focus = GetFocus();
    if (IsOurPushButton(focus) && GetParent(focus) == parent) return focus == button;
    const LRESULT defId = SendMessageW(parent, DM_GETDEFID, 0, 0);
    return HIWORD(defId) == DC_HASDEFID && LOWORD(defId) == GetDlgCtrlID(button);
}

}  // namespace corvane::wingui
