// The window-procedure thunk shared by every window: `this` rides in GWLP_USERDATA from
// WM_NCCREATE on, and no C++ exception leaves the procedure.
#pragma once

#include <windows.h>

#include <exception>
#include <stdexcept>

namespace corvane::gui {

// Our top-level windows' classes start with this, so the message loop knows whose keys to route.
inline constexpr wchar_t kClassPrefix[] = L"Corvane.";

template <class Derived>
class BaseWindow {
public:
    BaseWindow() = default;
    BaseWindow(const BaseWindow&) = delete;
    BaseWindow& operator=(const BaseWindow&) = delete;
    virtual ~BaseWindow() {
        if (hwnd_) {
            SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
            DestroyWindow(hwnd_);
        }
    }

    HWND hwnd() const { return hwnd_; }

protected:
    static void Register(const wchar_t* className, HICON icon) {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        if (GetClassInfoExW(GetModuleHandleW(nullptr), className, &wc)) return;
        wc.lpfnWndProc = WindowProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        wc.hIcon = icon;
        wc.lpszClassName = className;
        if (!RegisterClassExW(&wc)) throw std::runtime_error("Could not register a window class.");
    }

    HWND Create(const wchar_t* className, const wchar_t* caption, DWORD style, DWORD exStyle,
                const RECT& frame, HWND owner) {
        CreateWindowExW(exStyle, className, caption, style, frame.left, frame.top,
                        frame.right - frame.left, frame.bottom - frame.top, owner, nullptr,
                        GetModuleHandleW(nullptr), this);
        if (!hwnd_) throw std::runtime_error("Could not create a window.");
        return hwnd_;
    }

    // What the window does when an exception reaches its procedure.
    virtual void OnUnhandledError(const std::exception& error) = 0;

    // Runs `work` with the same boundary as the window procedure.
    template <class Work>
    void Guarded(Work&& work) {
        try {
            work();
        } catch (const std::exception& error) {
            OnUnhandledError(error);
        } catch (...) {
            OnUnhandledError(std::runtime_error("An unexpected error occurred."));
        }
    }

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* self = reinterpret_cast<Derived*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        if (message == WM_NCCREATE) {
            self = static_cast<Derived*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
            SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
            self->hwnd_ = hwnd;
        }
        if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);
        if (message == WM_NCDESTROY) {
            SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
            self->hwnd_ = nullptr;
        }
        LRESULT result = 0;
        self->Guarded([&] { result = self->HandleMessage(hwnd, message, wParam, lParam); });
        return result;
    }

    HWND hwnd_ = nullptr;
};

}  // namespace corvane::gui
