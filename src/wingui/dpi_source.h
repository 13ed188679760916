// Where the windows learn their DPI, without the Win32 headers. Tests put in another source to
// stand for a monitor whose scale is not the system's, which Wine cannot show.
#pragma once

struct HWND__;  // what HWND points to

namespace corvane::wingui {

// The screen's DPI.
unsigned SystemDpi() noexcept;
// The window's own DPI, from the newest way this system has to tell it.
unsigned WindowDpi(HWND__* window);

struct DpiSource {
    unsigned (*system)() = SystemDpi;
    unsigned (*window)(HWND__*) = WindowDpi;
};

}  // namespace corvane::wingui
