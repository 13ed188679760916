// corvane.exe: the folder to work in, the main window, then the message loop until the last
// window is unloaded.
#include <windows.h>
#include <commctrl.h>

#include <exception>
#include <string>

#include "platform/game_files.h"
#include "platform/game_install.h"
#include "platform/services.h"
#include "platform/sound_player_win.h"
#include "platform/system_library_win.h"
#include "platform/wide_text_win.h"
#include "windows/form1.h"
#include "windows/game_voices.h"
#include "windows/program.h"
#include "windows/terminate_win.h"
#include "windows/text_fit.h"
#include "windows/theme.h"
#include "windows/work_folder.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR arguments, int) {
    corvane::platform::RestrictDllSearch();
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    // Every control's face is drawn in the window's own colours; themed controls would only be
    // switched off again, one by one, after Wine has read the theme for each.
    corvane::gui::ThemeFramesOnly();
    auto& services = corvane::platform::SystemServices();
    corvane::gui::InstallTerminateHandler(services);
    try {
        const std::string given =
            corvane::FolderArgument(corvane::platform::Narrow(arguments ? arguments : L""));
        const std::string folder =
            corvane::EnterWorkFolder(services, corvane::platform::SystemInstallServices(), given);
        // Both outlive the window: a sound may still play, and the index may still be built.
        corvane::platform::SystemSoundPlayer player;
        corvane::gui::GameVoices voices(corvane::platform::SystemGameFiles());
        corvane::gui::Program program(services, [](int exitCode) { PostQuitMessage(exitCode); });
        program.UseVoices(voices, player);
        if (!folder.empty()) program.SetCaption(corvane::gui::FittedCaption(folder));
        corvane::gui::Form1 form(program);
        return corvane::gui::RunMessageLoop();
    } catch (const std::exception& error) {  // the window could not even be created
        corvane::platform::ReportUnhandledError(services, error);
        return 1;
    }
}
