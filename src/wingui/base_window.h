// The window-procedure thunk shared by every window: `this` rides in GWLP_USERDATA from
// WM_NCCREATE on, and no C++ exception leaves the procedure.
#pragma once

#include <windows.h>

#include <exception>
#include <type_traits>

namespace corvane::wingui {

// Our top-level windows' classes start with this, so the message loop knows whose keys to route.
inline constexpr wchar_t kClassPrefix[] = L"Corvane.";

// What every window has, whatever its kind: its handle, its class, its creation and the
// boundary that catches what its routines throw.
class WindowBase {
public:
    WindowBase(const WindowBase&) = delete;
    WindowBase& operator=(const WindowBase&) = delete;
    virtual ~WindowBase();

    HWND hwnd() const { return hwnd_; }

protected:
    WindowBase() = default;

    static void Register(const wchar_t* className, HICON icon, WNDPROC procedure);
    HWND Create(const wchar_t* className, const wchar_t* caption, DWORD style, DWORD exStyle,
                const RECT& frame, HWND owner);

    // What the window does when an exception reaches its procedure.
    virtual void OnUnhandledError(const std::exception& error) = 0;

    // Runs `work` with the same boundary as the window procedure.
    template <class Work>
    void Guarded(Work&& work) {
        RunGuarded([](void* run) { (*static_cast<std::remove_reference_t<Work>*>(run))(); }, &work);
    }

    // The window a message to `hwnd` is for: the one being created from WM_NCCREATE on, null
    // before and after WM_NCDESTROY.
    static WindowBase* Find(HWND hwnd, UINT message, LPARAM lParam);

private:
    void RunGuarded(void (*run)(void*), void* work);

    HWND hwnd_ = nullptr;
};

// A window of kind `Derived`, whose HandleMessage answers its messages.
template <class Derived>
class BaseWindow : public WindowBase {
protected:
    static void Register(const wchar_t* className, HICON icon) {
        WindowBase::Register(className, icon, WindowProc);
    }

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* self = static_cast<Derived*>(Find(hwnd, message, lParam));
        if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);
        LRESULT result = 0;
        self->Guarded([&] { result = self->HandleMessage(hwnd, message, wParam, lParam); });
        return result;
    }
};

}  // namespace corvane::wingui
