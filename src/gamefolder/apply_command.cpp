#include "gamefolder/apply_command.h"

#include "gamefolder/create_new_directory.h"
#include "menufile/menu_writer.h"

namespace corvane {
namespace {

// The menu is kept beside itself for a later Single Menu, replacing an earlier copy: that one is
// Corvane's own, and read-only when put aside from a read-only menu, which Windows would not
// rename over. Should it stay read-only, that failure counts: deleting the menu instead would
// bring the older copy back at the next start. Only when the folder refuses the rename itself is
// the menu deleted, so that the mod's menus apply; then only the delete's failure counts.
void PutMenuAside(platform::Services& services, const std::string& menu) {
    const std::string putAside = kPutAsideMenuPath;
    if (services.FileExists(putAside)) services.ClearReadOnly(putAside);
    try {
        services.RenameFile(menu, putAside);
    } catch (const platform::FileError&) {
        services.RemoveFile(menu);
    }
}

// Takes the menu out of the game's way and makes sure the game sees none then: under Windows'
// file virtualisation the menu just renamed or deleted can have been the player's own copy of one
// written earlier as administrator, which then shows again. (Each path's text is made once, not
// for every call.)
void RemoveMenu(platform::Services& services) {
    const std::string menu = kRadioMenuPath;
    if (!services.FileExists(menu)) return;
    PutMenuAside(services, menu);
    if (!services.FileExists(menu)) return;
    throw platform::FileError("remove", menu,
                              "Windows still shows an earlier copy of it there, which the game "
                              "will read.\nRemove that copy as administrator");
}

}  // namespace

ApplyOutcome ApplyCommand(platform::Services& services, const MenuSelection& selection) {
    if (!services.FileExists(kGameMarkerFile)) {
        services.ShowMessage("Error! Place this program in SoFII folder", platform::kOkOnly);
        return ApplyOutcome::NotInGameFolder;
    }
    if (selection.mode == MenuMode::Multiple) {
        RemoveMenu(services);
    } else {
        CreateNewDirectory(services, kRadioMenuFolder);
        SaveToFile(services, kRadioMenuPath, selection);
    }
    services.ShowMessage("Radio Menu is now changed", platform::kOkOnly);
    services.ShowMessage(std::string("Visit ") + kMakersWebSite, platform::kInformation, "Exit");
    return ApplyOutcome::Applied;
}

}  // namespace corvane
