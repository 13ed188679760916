#include "wingui/base_window.h"

#include "platform/error.h"

namespace corvane::wingui {

WindowBase::~WindowBase() {
    if (hwnd_) {
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        DestroyWindow(hwnd_);
    }
}

void WindowBase::Register(const wchar_t* className, HICON icon, WNDPROC procedure) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    if (GetClassInfoExW(GetModuleHandleW(nullptr), className, &wc)) return;
    wc.lpfnWndProc = procedure;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    wc.hIcon = icon;
    wc.lpszClassName = className;
    if (!RegisterClassExW(&wc)) throw platform::Error("Could not register a window class.");
}

HWND WindowBase::Create(const wchar_t* className, const wchar_t* caption, DWORD style,
                        DWORD exStyle, const RECT& frame, HWND owner) {
    CreateWindowExW(exStyle, className, caption, style, frame.left, frame.top,
                    frame.right - frame.left, frame.bottom - frame.top, owner, nullptr,
                    GetModuleHandleW(nullptr), this);
    if (!hwnd_) throw platform::Error("Could not create a window.");
    return hwnd_;
}

void WindowBase::RunGuarded(void (*run)(void*), void* work) {
    try {
        run(work);
    } catch (const std::exception& error) {
        OnUnhandledError(error);
    } catch (...) {
        OnUnhandledError(platform::Error("An unexpected error occurred."));
    }
}

WindowBase* WindowBase::Find(HWND hwnd, UINT message, LPARAM lParam) {
    auto* self = reinterpret_cast<WindowBase*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (message == WM_NCCREATE) {
        self = static_cast<WindowBase*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        self->hwnd_ = hwnd;
    }
    if (self && message == WM_NCDESTROY) {
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        self->hwnd_ = nullptr;
    }
    return self;
}

}  // namespace corvane::wingui
