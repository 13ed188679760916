#include "gamefolder/work_folder.h"

#include <vector>

#include "gamefolder/apply_command.h"
#include "gamefolder/utf8_text.h"

namespace corvane {
namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// A drive's root keeps its separator: "C:" alone names the drive's current folder.
std::string_view WithoutClosingSeparators(std::string_view folder) {
    while (folder.size() > 1 && IsSeparator(folder.back()) && folder[folder.size() - 2] != ':')
        folder.remove_suffix(1);
    return folder;
}

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Windows names folders without regard to case.
bool SameFolder(std::string_view a, std::string_view b) {
    a = WithoutClosingSeparators(a);
    b = WithoutClosingSeparators(b);
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    }
    return true;
}

// "D:" alone names the drive's current folder to Windows, which differs from process to process;
// for a game folder it can only mean the drive's root, where the marker file is looked for too.
std::string AsFolder(const std::string& folder) {
    const bool bareDrive =
        folder.size() == 2 && folder[1] == ':' &&
        ((folder[0] >= 'A' && folder[0] <= 'Z') || (folder[0] >= 'a' && folder[0] <= 'z'));
    return bareDrive ? folder + '\\' : folder;
}

std::string Unusable(const std::string& given, std::string_view why) {
    return "Cannot work in the folder \"" + given + "\": " + std::string(why) +
           "\nCorvane looks for the game folder itself.";
}

// Why the folder cannot be used, or empty after it was made the current folder.
std::string EnterGivenFolder(platform::Services& services, platform::InstallServices& install,
                             const std::string& given) {
    const std::string folder = AsFolder(given);
    if (!install.FolderExists(folder)) return Unusable(given, "there is no such folder.");
    if (!HoldsGame(services, folder)) {
        return Unusable(given, std::string("it holds no ") + kGameMarkerFile +
                                   ", so it is not the game's main folder.");
    }
    if (!install.ChangeCurrentFolder(folder)) return Unusable(given, "it cannot be opened.");
    return {};
}

bool EnterIfGame(platform::Services& services, platform::InstallServices& install,
                 const std::string& recorded) {
    const std::string folder = AsFolder(recorded);
    return !folder.empty() && HoldsGame(services, folder) && install.ChangeCurrentFolder(folder);
}

bool EnterRecordedInstall(platform::Services& services, platform::InstallServices& install) {
    if (EnterIfGame(services, install, install.ProgramFolder())) return true;
    for (const InstallRecord& record : kInstallRecords) {
        if (EnterIfGame(services, install,
                        install.RegistryText(record.root, record.view, record.key, record.name))) {
            return true;
        }
    }
    return false;
}

std::string WorkedIn(platform::InstallServices& install, const std::string& start) {
    const std::string now(WithoutClosingSeparators(install.CurrentFolder()));
    return SameFolder(now, start) ? std::string() : now;
}

}  // namespace

std::string FolderArgument(std::string_view arguments) {
    std::string folder;
    for (char c : arguments) {
        if (c != '"') folder += c;
    }
    const auto first = folder.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return folder.substr(first, folder.find_last_not_of(" \t") + 1 - first);
}

bool HoldsGame(platform::Services& services, const std::string& folder) {
    std::string marker = folder;
    if (!marker.empty() && !IsSeparator(marker.back())) marker += '\\';
    return services.FileExists(marker + kGameMarkerFile);
}

std::string EnterWorkFolder(platform::Services& services, platform::InstallServices& install,
                            const std::string& given) {
    const std::string start = install.CurrentFolder();
    if (!given.empty()) {
        const std::string problem = EnterGivenFolder(services, install, given);
        if (problem.empty()) return WorkedIn(install, start);
        services.ShowMessage(problem, platform::kOkOnly);
    }
    if (services.FileExists(kGameMarkerFile)) return {};
    return EnterRecordedInstall(services, install) ? WorkedIn(install, start) : std::string();
}

std::string MainWindowCaption(const std::string& folder,
                              const platform::FunctionRef<bool(const std::string&)>& fits) {
    const std::string title(platform::kApplicationTitle);
    if (folder.empty()) return title;
    const std::string prefix = title + " - ";
    if (fits(prefix + folder)) return prefix + folder;
    // Keep a third of what fits from the front (the drive) and the rest from the end, which
    // names the game's own folder.
    const std::vector<std::size_t> starts = CharacterStarts(folder);
    const std::size_t count = starts.size() - 1;
    auto keeping = [&](std::size_t kept) {
        const std::size_t head = kept / 3, tail = kept - head;
        return prefix + folder.substr(0, starts[head]) + "..." +
               folder.substr(starts[count - tail]);
    };
    std::size_t low = 0, high = count - 1;  // the most characters that may fit
    while (low < high) {
        const std::size_t mid = (low + high + 1) / 2;
        if (fits(keeping(mid))) {
            low = mid;
        } else {
            high = mid - 1;
        }
    }
    return keeping(low);
}

}  // namespace corvane
