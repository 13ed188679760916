// Keyboard shortcuts of a top-level window: while the window or one of its controls has the
// focus, the message loop turns each of its keys into a command to the window, before any
// control sees the key. A command that is an item of the window menu arrives as WM_SYSCOMMAND,
// any other as WM_COMMAND; both with 1 in the high word of wParam.
#pragma once

#include <windows.h>

#include <span>

namespace corvane::wingui {

class Shortcuts {
public:
    Shortcuts() = default;
    ~Shortcuts();
    Shortcuts(const Shortcuts&) = delete;
    Shortcuts& operator=(const Shortcuts&) = delete;

    // The window's keys from now on, until it is destroyed or this object is.
    void Attach(HWND window, std::span<const ACCEL> keys);

private:
    HWND window_ = nullptr;
    HACCEL table_ = nullptr;
};

// A key message for a window with shortcuts, or for one of its controls, translated and sent
// to that window when it is one of its keys. True when it was.
bool TranslateShortcut(MSG& message);

// Adds `text` as a last item of the window's menu (Alt+Space), below a separator; choosing it
// sends WM_SYSCOMMAND with `command`, whose low four bits must be 0.
void AppendWindowMenuItem(HWND window, UINT command, const wchar_t* text);

}  // namespace corvane::wingui
