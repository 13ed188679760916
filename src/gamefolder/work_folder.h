// Where Corvane works. Started in the game's folder it stays there; otherwise a folder named on
// the command line, its own folder or the folder an install of the game recorded in the registry
// is made the current folder before anything is read, so every relative path acts there.
#pragma once

#include <string>
#include <string_view>

#include "platform/function_ref.h"
#include "platform/game_install.h"
#include "platform/services.h"

namespace corvane {

struct InstallRecord {
    platform::RegistryRoot root;
    platform::RegistryView view;
    const char* key;
    const char* name;
};

inline constexpr const char* kInstallKey =
    "Software\\Activision\\Soldier of Fortune II - Double Helix";
inline constexpr const char* kGogInstallKey = "Software\\GOG.com\\Games\\1228964594";

// Where installs of the game record their folder, in the order they are asked.
inline constexpr InstallRecord kInstallRecords[] = {
    {platform::RegistryRoot::LocalMachine, platform::RegistryView::Bits32, kInstallKey,
     "InstallPath"},
    {platform::RegistryRoot::LocalMachine, platform::RegistryView::Bits64, kInstallKey,
     "InstallPath"},
    {platform::RegistryRoot::CurrentUser, platform::RegistryView::Bits32, kInstallKey,
     "InstallPath"},
    {platform::RegistryRoot::CurrentUser, platform::RegistryView::Bits64, kInstallKey,
     "InstallPath"},
    {platform::RegistryRoot::LocalMachine, platform::RegistryView::Bits32, kGogInstallKey, "path"},
    {platform::RegistryRoot::LocalMachine, platform::RegistryView::Bits64, kGogInstallKey, "path"},
};

// The folder the command line names after the program's name, empty when none. All of it is one
// folder, so a path with spaces needs no quotes; quotes are dropped, as no file name holds one,
// which also mends a quoted path ending in a backslash ("D:\Games\").
std::string FolderArgument(std::string_view arguments);

// The game-folder test of the apply command, for any folder.
bool HoldsGame(platform::Services& services, const std::string& folder);

// Makes the folder to work in the current one. A command-line folder (`given`, empty for none)
// that cannot be used is said in a message box, and the search goes on as without it. Returns
// the folder worked in when it is not the one Corvane was started in, else empty.
std::string EnterWorkFolder(platform::Services& services, platform::InstallServices& install,
                            const std::string& given);

// "Corvane", or "Corvane - " and the folder, shortened in the middle with "..." until `fits`
// accepts the whole caption.
std::string MainWindowCaption(const std::string& folder,
                              const platform::FunctionRef<bool(const std::string&)>& fits);

}  // namespace corvane
