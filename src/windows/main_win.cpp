// corvane.exe: the folder to work in, the main window, then the message loop until the last
// window is unloaded.
#include <windows.h>
#include <commctrl.h>

#include <exception>
#include <memory>
#include <string>

#include "gamefiles/game_index.h"
#include "gamefolder/work_folder.h"
#include "platform/game_files.h"
#include "platform/game_install.h"
#include "platform/services.h"
#include "platform/sound_player_win.h"
#include "platform/system_library_win.h"
#include "platform/wide_text_win.h"
#include "windows/form1.h"
#include "windows/game_look.h"
#include "windows/game_voices.h"
#include "windows/program.h"
#include "wingui/dpi.h"
#include "wingui/gdi.h"
#include "wingui/message_loop.h"
#include "wingui/terminate_win.h"
#include "wingui/theme.h"

namespace corvane::gui {
namespace {

// Room for the caption's text at 96 DPI in the title bar over the 328-pixel client area, beside
// the icon and the close box (46 pixels wide since Windows 10) with their margins.
constexpr int kCaptionRoom96 = 220;
// Where the title bar's font cannot be had: characters of an average width in that room.
constexpr std::size_t kCaptionCharacters = 36;

// The main window's caption naming the folder worked in, shortened in the middle to fit the
// title bar in the system's caption font.
std::wstring FittedCaption(const std::string& folder) {
    auto byCount = [](const std::string& text) { return text.size() <= kCaptionCharacters; };
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    const wingui::ScopedGetDC screen(nullptr);
    wingui::OwnedFont font;
    if (screen.get() &&
        SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) {
        font = wingui::OwnedFont(CreateFontIndirectW(&metrics.lfCaptionFont));
    }
    if (!font) return platform::Widen(MainWindowCaption(folder, byCount));
    const wingui::ScopedSelect selected(screen.get(), font.get());
    const int room = MulDiv(kCaptionRoom96, static_cast<int>(wingui::SystemDpi()), 96);
    return platform::Widen(MainWindowCaption(folder, [&](const std::string& text) {
        const std::wstring wide = platform::Widen(text);
        SIZE size{};
        if (!GetTextExtentPoint32W(screen.get(), wide.c_str(), static_cast<int>(wide.size()),
                                   &size)) {
            return byCount(text);
        }
        return size.cx <= room;
    }));
}

}  // namespace
}  // namespace corvane::gui

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR arguments, int) {
    corvane::platform::RestrictDllSearch();
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    // Every control's face is drawn in the window's own colours; themed controls would only be
    // switched off again, one by one, after Wine has read the theme for each.
    corvane::wingui::ThemeFramesOnly();
    auto& services = corvane::platform::SystemServices();
    corvane::wingui::InstallTerminateHandler(services);
    try {
        const std::string given =
            corvane::FolderArgument(corvane::platform::Narrow(arguments ? arguments : L""));
        const std::string folder =
            corvane::EnterWorkFolder(services, corvane::platform::SystemInstallServices(), given);
        // One index of the game's files for the voices and the look, built by whichever needs it
        // first; left behind on purpose, as a thread stuck in a read may use it to the end.
        auto& index = *new corvane::gamefiles::GameIndex(corvane::platform::SystemGameFiles());
        // These outlive the windows: a sound may still play, and the index may still be built.
        corvane::gui::GameVoices voices(index,
                                        std::make_unique<corvane::platform::SystemSoundPlayer>());
        corvane::gui::GameLook look(
            index, [] { return corvane::HoldsGame(corvane::platform::SystemServices(), "."); });
        corvane::gui::Program program(services, [](int exitCode) { PostQuitMessage(exitCode); });
        program.UseVoices(voices);
        program.UseLook(look);
        if (!folder.empty()) program.SetCaption(corvane::gui::FittedCaption(folder));
        corvane::gui::Form1 form(program);
        return corvane::wingui::RunMessageLoop();
    } catch (const std::exception& error) {  // the window could not even be created
        corvane::platform::ReportUnhandledError(services, error);
        return 1;
    }
}
