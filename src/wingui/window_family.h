// The windows of one program: each counts as loaded from its creation to its end, and all learn
// their DPI from one source.
#pragma once

#include "wingui/dpi_source.h"

namespace corvane::wingui {

class WindowFamily {
public:
    virtual void WindowLoaded(HWND__* window) = 0;
    virtual void WindowUnloaded(HWND__* window) = 0;
    virtual DpiSource& dpi() = 0;

protected:
    ~WindowFamily() = default;
};

}  // namespace corvane::wingui
