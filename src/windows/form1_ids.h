// Control ids of the main window, as the window, its design and its tests name them.
#pragma once

#include <windows.h>

namespace corvane::gui {

namespace form1 {
// Combo(i) is kCombo + i and its label kLabel + i, i = 1..10; optMenu(i), optVoice(i) likewise.
enum Id : int {
    kOk = IDOK,
    kExit = IDCANCEL,
    kHelp = 300,
    kCombo = 100,
    kLabel = 120,
    kOptMenu = 200,
    kOptVoice = 210,
    kChkTransparent = 220,
    kImage2 = 230,
    kFrame1 = 231,
    kFrame2 = 232,
    kLook = 0x400,  // In-game look in the window menu: a command whose low four bits are 0
};
inline constexpr wchar_t kLookItem[] = L"In-game &look\tCtrl+L";
}  // namespace form1

}  // namespace corvane::gui
