#include "gamefolder/apply_command.h"

#include "gamefolder/create_new_directory.h"
#include "menufile/menu_writer.h"

namespace corvane {
namespace {

// Makes room beside the menu for its copy. The older copy goes first, so that however the menu is
// then put aside, no older ten come back at the next start; it is read-only when put aside from a
// read-only menu, which Windows would not delete. Should it stay (another program holds it past
// the wait, access is refused, a folder stands there), the menu is not touched.
void RemoveOlderCopy(platform::Services& services, const std::string& putAside) {
    if (services.FolderExists(putAside)) {
        throw platform::FileError("delete", putAside,
                                  "It is a folder, not a copy of the menu.\nMove that folder "
                                  "elsewhere");
    }
    if (!services.FileExists(putAside)) return;
    services.ClearReadOnly(putAside);
    services.RemoveFile(putAside);
}

// Keeps the ten in a copy where the menu cannot be renamed, then deletes the menu. Should the copy
// fail too, the menu is deleted without one: no older copy is left to come back.
void CopyAndDelete(platform::Services& services, const std::string& menu,
                   const std::string& putAside) {
    try {
        services.CopyFileAtomically(menu, putAside);
    } catch (const platform::FileError&) {
    }
    try {
        services.RemoveFile(menu);
    } catch (const platform::FileError&) {
        // The menu stays and the command fails, so its copy goes again; should it stay too, it
        // holds the same ten as the menu.
        try {
            services.RemoveFile(putAside);
        } catch (const platform::FileError&) {
        }
        throw;
    }
}

// The menu is kept beside itself for a later Single Menu; where the folder refuses the rename, a
// copy is. Only when both fail is the menu deleted without one, so that the mod's menus apply all
// the same.
void PutMenuAside(platform::Services& services, const std::string& menu) {
    const std::string putAside = kPutAsideMenuPath;
    RemoveOlderCopy(services, putAside);
    try {
        services.RenameFile(menu, putAside);
    } catch (const platform::FileError&) {
        CopyAndDelete(services, menu, putAside);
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
