// The radio menu file: the game's menu script with ten vsay_team buttons.
#pragma once

#include <string>

#include "menufile/menu_selection.h"
#include "platform/services.h"

namespace corvane {

inline constexpr const char* kRadioMenuPath = "base\\mp\\ui\\ingame_radio.menu";

// The whole file, byte for byte, with the slot texts in the given Windows code page. Throws
// platform::Error when a slot text cannot be converted.
std::string FormatMenuFile(const MenuSelection& selection, unsigned codePage);
// The same in the system's ANSI code page.
std::string FormatMenuFile(const MenuSelection& selection);

// Writes the file in one step, in the system's ANSI code page; throws platform::FileError, or
// platform::Error for a slot text that cannot be converted, and leaves an earlier file whole.
void SaveToFile(platform::Services& services, const std::string& path,
                const MenuSelection& selection);

}  // namespace corvane
