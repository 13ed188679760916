// corvane.exe: the main window, then the message loop until the last window is unloaded.
// clang-format off
#include <windows.h>  // before commctrl.h
#include <commctrl.h>
// clang-format on

#include "platform/services.h"
#include "windows/form1.h"
#include "windows/program.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    corvane::gui::Program program(corvane::platform::SystemServices(),
                                  [](int exitCode) { PostQuitMessage(exitCode); });
    corvane::gui::Form1 form(program);
    return corvane::gui::RunMessageLoop();
}
