#include "wingui/message_loop.h"

#include <cwchar>

#include "wingui/base_window.h"
#include "wingui/controls.h"
#include "wingui/shortcuts.h"

namespace corvane::wingui {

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
    if (TranslateShortcut(message) || RouteDialogKeys(message)) return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

int RunMessageLoop() {
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchLoopMessage(message);
    return static_cast<int>(message.wParam);
}

}  // namespace corvane::wingui
