#include "windows/apply_command.h"

#include "menufile/menu_writer.h"
#include "windows/create_new_directory.h"

namespace corvane {

ApplyOutcome ApplyCommand(platform::Services& services, const MenuSelection& selection) {
    if (!services.FileExists(kGameMarkerFile)) {
        services.ShowMessage("Error! Place this program in SoFII folder", platform::kOkOnly);
        return ApplyOutcome::NotInGameFolder;
    }
    if (selection.mode == MenuMode::Multiple) {
        if (services.FileExists(kRadioMenuPath)) services.RemoveFile(kRadioMenuPath);
    } else {
        CreateNewDirectory(services, kRadioMenuFolder);
        SaveToFile(services, kRadioMenuPath, selection);
    }
    services.ShowMessage("Radio Menu is now changed", platform::kOkOnly);
    services.ShowMessage(std::string("Visit ") + kMakersWebSite, platform::kInformation, "Exit");
    return ApplyOutcome::Applied;
}

}  // namespace corvane
