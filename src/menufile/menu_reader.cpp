#include "menufile/menu_reader.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "catalogue/voice_catalogue.h"
#include "menufile/menu_selection.h"
#include "platform/line_reader.h"

namespace corvane {
namespace {

constexpr std::string_view kZarnMarker = "// Zarn voice commands";
constexpr std::string_view kCommandPrefix = "\t\t\t\texec \"cmd vsay_team ";

// Voice tokens 1..N of a set; looked up once per call instead of once per line.
std::vector<std::string> TokensOf(VoiceSet set) {
    std::vector<std::string> tokens;
    for (std::int16_t index = 1; index <= VoiceSetSize(set); ++index) {
        tokens.push_back(VsayList(set, index));
    }
    return tokens;
}

// The token stands between the prefix and the line's last character, whatever that is.
// A line longer than the kept head holds a token longer than any in the catalogue.
bool TokenOf(const platform::LineReader& line, std::string_view& token) {
    const std::string_view head = line.head();
    if (line.length() != head.size() || head.size() <= kCommandPrefix.size()) return false;
    token = head.substr(kCommandPrefix.size(), head.size() - kCommandPrefix.size() - 1);
    return true;
}

void ReadVoiceLines(platform::InputFile& file, RadioMenuView& view) {
    const std::vector<std::string> standard = TokensOf(VoiceSet::Standard);
    const std::vector<std::string> zarn = TokensOf(VoiceSet::Zarn);
    const std::vector<std::string>* active = &standard;
    // Counts every voice command line; lines past the tenth have no slot box and are passed over.
    std::uint64_t slot = 0;
    platform::LineReader line(file);
    while (line.Next()) {
        if (line.length() == kZarnMarker.size() && line.head() == kZarnMarker) {
            view.SelectVoiceOption(0);
            view.LoadCommands(0);
            active = &zarn;
            continue;
        }
        if (!line.head().starts_with(kCommandPrefix)) continue;
        ++slot;
        std::string_view token;
        if (slot > kSlotCount || !TokenOf(line, token)) continue;
        auto found = std::find(active->begin(), active->end(), token);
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
