// Feeds any bytes to the reader through an in-memory file, in whole reads and in small pieces,
// and checks both against a plain reading of the whole text held in memory.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/voice_catalogue.h"
#include "menufile/menu_reader.h"
#include "menufile/menu_selection.h"

namespace corvane {
namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

class MemoryFile : public platform::InputFile {
public:
    MemoryFile(std::string_view bytes, std::size_t chunk) : bytes_(bytes), chunk_(chunk) {}
    std::size_t Read(char* buffer, std::size_t size) override {
        const std::size_t count = std::min({size, chunk_, bytes_.size()});
        std::copy_n(bytes_.data(), count, buffer);
        bytes_.remove_prefix(count);
        return count;
    }

private:
    std::string_view bytes_;
    std::size_t chunk_;
};

// Only reading is allowed; the reader has no cause to show a message for a file that reads.
class MemoryServices : public platform::Services {
public:
    MemoryServices(std::string_view bytes, std::size_t chunk) : bytes_(bytes), chunk_(chunk) {}
    bool FileExists(const std::string&) override { return true; }
    bool FolderExists(const std::string&) override { std::abort(); }
    void RemoveFile(const std::string&) override { std::abort(); }
    void RenameFile(const std::string&, const std::string&) override { std::abort(); }
    void ClearReadOnly(const std::string&) override { std::abort(); }
    void CreateFolder(const std::string&) override { std::abort(); }
    void SaveFileAtomically(const std::string&, std::string_view) override { std::abort(); }
    void CopyFileAtomically(const std::string&, const std::string&) override { std::abort(); }
    std::unique_ptr<platform::InputFile> OpenForReading(const std::string&) override {
        return std::make_unique<MemoryFile>(bytes_, chunk_);
    }

protected:
    void ShowMessageBox(const std::string&, std::int16_t, const std::string&) override {
        std::abort();
    }

private:
    std::string_view bytes_;
    std::size_t chunk_;
};

// Records every call and aborts on one the main window could not take.
class RecordingView : public RadioMenuView {
public:
    void SelectVoiceOption(std::int16_t index) override {
        Check(index == 0 || index == 1);
        calls.push_back({'o', index, 0});
    }
    void LoadCommands(std::int16_t useStandard) override {
        size_ = VoiceSetSize(useStandard ? VoiceSet::Standard : VoiceSet::Zarn);
        calls.push_back({'l', useStandard, 0});
    }
    void RestoreSlot(std::int16_t slot, std::int16_t position) override {
        Check(slot >= 1 && slot <= kSlotCount && position >= 0 && position < size_);
        calls.push_back({'r', slot, position});
    }

    struct Call {
        char what;
        std::int16_t a, b;
        bool operator==(const Call&) const = default;
    };
    std::vector<Call> calls;

private:
    std::int16_t size_ = 0;  // no RestoreSlot before LoadCommands
};

// The reading of the whole text as its rules state them, with whole lines in memory.
std::vector<std::string_view> WholeLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t cr = text.find('\r');
        if (cr == std::string_view::npos) {
            lines.push_back(text);
            break;
        }
        lines.push_back(text.substr(0, cr));
        text.remove_prefix(cr + 1);
        if (text.starts_with('\n')) text.remove_prefix(1);
    }
    return lines;
}

std::vector<RecordingView::Call> WholeFileReading(std::string_view text) {
    constexpr std::string_view kPrefix = "\t\t\t\texec \"cmd vsay_team ";
    RecordingView view;
    view.SelectVoiceOption(1);
    view.LoadCommands(1);
    VoiceSet active = VoiceSet::Standard;
    std::size_t slot = 0;
    for (std::string_view line : WholeLines(text)) {
        if (line == "// Zarn voice commands") {
            view.SelectVoiceOption(0);
            view.LoadCommands(0);
            active = VoiceSet::Zarn;
            continue;
        }
        if (!line.starts_with(kPrefix)) continue;
        ++slot;
        if (slot > kSlotCount || line.size() == kPrefix.size()) continue;
        const std::string_view token =
            line.substr(kPrefix.size(), line.size() - kPrefix.size() - 1);
        for (std::int16_t j = 1; j <= VoiceSetSize(active); ++j) {
            if (VsayList(active, j) == token) {
                view.RestoreSlot(static_cast<std::int16_t>(slot), static_cast<std::int16_t>(j - 1));
            }
        }
    }
    return view.calls;
}

}  // namespace
}  // namespace corvane

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace corvane;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto expected = WholeFileReading(bytes);
    // Small pieces put line ends and line heads across read boundaries.
    const std::size_t piece = size == 0 ? 1 : 1 + data[size - 1] % 29;
    for (std::size_t chunk : {SIZE_MAX, piece}) {
        MemoryServices services(bytes, chunk);
        RecordingView view;
        LoadFromFile(services, "base\\mp\\ui\\ingame_radio.menu", view);
        Check(view.calls == expected);
    }
    return 0;
}
