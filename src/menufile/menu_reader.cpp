#include "menufile/menu_reader.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "catalogue/voice_catalogue.h"
#include "menufile/menu_selection.h"
#include "menufile/voice_line_scanner.h"

namespace corvane {
namespace {

// Voice tokens 1..N of a set, none of them empty; looked up once per call, not once per line.
std::vector<std::string> TokensOf(VoiceSet set) {
    std::vector<std::string> tokens;
    for (std::int16_t index = 1; index <= VoiceSetSize(set); ++index) {
        tokens.push_back(VsayList(set, index));
    }
    return tokens;
}

void ReadVoiceLines(platform::InputFile& file, RadioMenuView& view) {
    const std::vector<std::string> standard = TokensOf(VoiceSet::Standard);
    const std::vector<std::string> zarn = TokensOf(VoiceSet::Zarn);
    const std::vector<std::string>* active = &standard;
    // Counts every voice command line; lines past the tenth have no slot box and are passed over.
    std::uint64_t slot = 0;
    VoiceLineScanner scanner(file);
    VoiceLine line;
    while (scanner.Next(line)) {
        if (line.zarnMarker) {
            view.SelectVoiceOption(0);
            view.LoadCommands(0);
            active = &zarn;
            continue;
        }
        if (++slot > kSlotCount) continue;
        auto found = std::find(active->begin(), active->end(), line.token);
        if (found != active->end()) {
            view.RestoreSlot(static_cast<std::int16_t>(slot),
                             static_cast<std::int16_t>(found - active->begin()));
        }
    }
}

}  // namespace

// The window starts from Standard with nothing selected even when the file cannot be read, so
// its slot boxes always hold the selected set's texts.
void LoadFromFile(platform::Services& services, const std::string& path, RadioMenuView& view) {
    view.SelectVoiceOption(1);
    view.LoadCommands(1);
    try {
        auto file = services.OpenForReading(path);
        ReadVoiceLines(*file, view);
    } catch (const platform::FileError& error) {
        services.ShowMessage(error.what(), platform::kOkOnly);
    }
}

}  // namespace corvane
