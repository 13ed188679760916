// corvane.exe: the main window, then the message loop until the last window is unloaded.
// clang-format off
#include <windows.h>  // before commctrl.h
#include <commctrl.h>
#include <uxtheme.h>
// clang-format on

#include <exception>

#include "platform/services.h"
#include "windows/form1.h"
#include "windows/program.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    // Every face is drawn in the window's own colours; themes would only be switched off again,
    // control by control, after Wine has read the theme for each.
    SetThemeAppProperties(0);
    auto& services = corvane::platform::SystemServices();
    try {
        corvane::gui::Program program(services, [](int exitCode) { PostQuitMessage(exitCode); });
        corvane::gui::Form1 form(program);
        return corvane::gui::RunMessageLoop();
    } catch (const std::exception& error) {  // the window could not even be created
        corvane::platform::ReportUnhandledError(services, error);
        return 1;
    }
}
