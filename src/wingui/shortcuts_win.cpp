#include "wingui/shortcuts.h"

namespace corvane::wingui {
namespace {
constexpr wchar_t kShortcutsProperty[] = L"Corvane.Shortcuts";
}  // namespace

Shortcuts::~Shortcuts() {
    if (window_ && IsWindow(window_)) RemovePropW(window_, kShortcutsProperty);
    if (table_) DestroyAcceleratorTable(table_);
}

void Shortcuts::Attach(HWND window, std::span<const ACCEL> keys) {
    window_ = window;
    table_ =
        CreateAcceleratorTableW(const_cast<ACCEL*>(keys.data()), static_cast<int>(keys.size()));
    if (table_) SetPropW(window, kShortcutsProperty, table_);
}

bool TranslateShortcut(MSG& message) {
    if (!message.hwnd || (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN)) {
        return false;
    }
    HWND root = GetAncestor(message.hwnd, GA_ROOT);
    auto table = static_cast<HACCEL>(GetPropW(root, kShortcutsProperty));
    return table && TranslateAcceleratorW(root, table, &message);
}

void AppendWindowMenuItem(HWND window, UINT command, const wchar_t* text) {
    HMENU menu = GetSystemMenu(window, FALSE);
    if (!menu) return;
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING, command, text);
}

}  // namespace corvane::wingui
