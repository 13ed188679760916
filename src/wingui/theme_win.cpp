#include "wingui/theme.h"

#include <windows.h>
#include <commctrl.h>
#include <uxtheme.h>

#include "platform/system_library_win.h"

namespace corvane::wingui {
namespace {

// Not a known DLL: loaded from the system folder, never from beside the exe.
struct ThemeLibrary {
    decltype(&SetThemeAppProperties) setAppProperties;
    decltype(&SetWindowTheme) setWindowTheme;
};

const ThemeLibrary& Themes() {
    static const ThemeLibrary library = [] {
        const HMODULE dll = platform::LoadSystemLibrary(L"uxtheme.dll");
        using platform::ModuleFunction;
        return ThemeLibrary{
            ModuleFunction<decltype(&SetThemeAppProperties)>(dll, "SetThemeAppProperties"),
            ModuleFunction<decltype(&SetWindowTheme)>(dll, "SetWindowTheme")};
    }();
    return library;
}

}  // namespace

void ThemeFramesOnly() {
    if (Themes().setAppProperties) Themes().setAppProperties(STAP_ALLOW_NONCLIENT);
}

void RemoveTheme(HWND control) {
    if (Themes().setWindowTheme) Themes().setWindowTheme(control, L"", L"");
}

}  // namespace corvane::wingui
