#include "windows/program.h"

#include <algorithm>
#include <cwchar>

#include "windows/base_window.h"
#include "windows/controls.h"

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

bool RouteDialogKeys(MSG& message) {
    if (!message.hwnd || message.message < WM_KEYFIRST || message.message > WM_KEYLAST) {
        return false;
    }
    HWND root = GetAncestor(message.hwnd, GA_ROOT);
    wchar_t className[64] = {};
    GetClassNameW(root, className, 64);
    const std::size_t prefix = std::wcslen(kClassPrefix);
    return std::wcsncmp(className, kClassPrefix, prefix) == 0 && IsDialogMessageW(root, &message);
}

void DispatchLoopMessage(MSG& message) {
    RelayToTooltips(message);
    if (RouteDialogKeys(message)) return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

int RunMessageLoop() {
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchLoopMessage(message);
    return static_cast<int>(message.wParam);
}

}  // namespace corvane::gui
