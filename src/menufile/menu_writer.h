// The radio menu file: the game's menu script with ten vsay_team buttons.
#pragma once

#include <string>

#include "menufile/menu_selection.h"
#include "platform/services.h"

namespace corvane {

inline constexpr const char* kRadioMenuPath = "base\\mp\\ui\\ingame_radio.menu";

// The whole file, byte for byte, in the system's ANSI code page.
std::string FormatMenuFile(const MenuSelection& selection);

// Writes the file in one step; throws platform::FileError and leaves an earlier file whole.
void SaveToFile(platform::Services& services, const std::string& path, const MenuSelection& selection);

}  // namespace corvane
