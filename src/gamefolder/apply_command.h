// What the OK button does: check the game folder, write or remove the radio menu, confirm.
#pragma once

#include "menufile/menu_selection.h"
#include "platform/services.h"

namespace corvane {

inline constexpr const char* kGameMarkerFile = "SoF2MP.exe";
inline constexpr const char* kRadioMenuFolder = "base\\mp\\ui";
// Where Multiple Menus puts the radio menu aside; the game reads no file of that name.
inline constexpr const char* kPutAsideMenuPath = "base\\mp\\ui\\ingame_radio.menu.bak";
inline constexpr const char* kMakersWebSite = "https://github.com/corvane/corvane";

enum class ApplyOutcome {
    NotInGameFolder,  // the error box was shown; the window stays open
    Applied,          // both boxes were shown; the window is to be unloaded
};

// File failures propagate as platform::FileError, before any box is shown; so does a radio menu
// file that the game still sees after Multiple Menus.
ApplyOutcome ApplyCommand(platform::Services& services, const MenuSelection& selection);

}  // namespace corvane
