#include "windows/program.h"

#include <windows.h>

#include <algorithm>

namespace corvane::gui {

void Program::WindowUnloaded(HWND window) {
    std::erase(windows_, window);
    if (windows_.empty() && !failing_) endProgram_(0);
}

void Program::Fail(const std::exception& error) {
    if (failing_) return;
    failing_ = true;
    platform::ReportUnhandledError(services_, error);
    for (HWND window : std::vector<HWND>(windows_)) DestroyWindow(window);
    windows_.clear();
    endProgram_(1);
}

}  // namespace corvane::gui
