#include "voices/voice_library.h"

#include <array>
#include <string>

#include "voices/game_name.h"
#include "voices/search_path.h"
#include "voices/sound_header.h"
#include "voices/voice_script.h"

namespace corvane::voices {
namespace {

// The game's sound loader takes the path without its extension, and tries ".wav", then ".mp3".
std::array<std::string, 2> SoundFileNames(std::string_view sound) {
    const std::size_t slash = sound.find_last_of("/\\");
    const std::size_t dot = sound.rfind('.');
    if (dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash)) {
        sound = sound.substr(0, dot);
    }
    const std::string stem(sound);
    return {stem + ".wav", stem + ".mp3"};
}

// The folded names of every file the script's sounds could be found by.
std::vector<std::string> SoundFiles(const VoiceScript& script) {
    std::vector<std::string> names;
    for (const VoiceEntry& entry : script.entries) {
        for (const std::string& sound : entry.sounds) {
            for (const std::string& name : SoundFileNames(sound)) names.push_back(FoldedName(name));
        }
    }
    return names;
}

// Only the first of the two names that the path holds is read; when that copy is damaged or not
// a sound, the game plays nothing.
std::optional<Sound> LoadSound(const SearchPath& path, std::string_view sound,
                               const Cancelled& cancelled) {
    const std::array<std::string, 2> names = SoundFileNames(sound);
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::optional<Copy> copy = path.Find(names[i]);
        if (!copy) continue;
        std::optional<std::vector<std::uint8_t>> bytes = path.Read(*copy, kMaxEntrySize, cancelled);
        if (!bytes) return std::nullopt;
        std::optional<Sound> found =
            i == 0 ? CheckWav(std::move(*bytes)) : CheckMp3(std::move(*bytes));
        if (found) found->name = names[i];
        return found;
    }
    return std::nullopt;
}

}  // namespace

struct VoiceLibrary::State {
    explicit State(platform::GameFiles& files) : path(files) {}
    SearchPath path;
    std::optional<VoiceScript> script;
};

VoiceLibrary::VoiceLibrary(platform::GameFiles& files) : files_(files) {}
VoiceLibrary::~VoiceLibrary() = default;

bool VoiceLibrary::Index(const Cancelled& cancelled) {
    if (state_) return true;
    auto state = std::make_unique<State>(files_);
    if (const std::optional<Copy> copy = state->path.Locate(kVoiceScript, cancelled)) {
        // Read only when the game would: a script of kMaxScriptSize bytes or more it ignores.
        const auto text = state->path.Read(*copy, kMaxScriptSize - 1, cancelled);
        if (text) {
            state->script = ParseVoiceScript(
                std::string_view(reinterpret_cast<const char*>(text->data()), text->size()));
        }
    }
    if (IsCancelled(cancelled)) return false;
    if (state->script && !state->path.Index(SoundFiles(*state->script), cancelled)) return false;
    state_ = std::move(state);
    return true;
}

std::optional<Sound> VoiceLibrary::SoundFor(std::string_view token, std::uint32_t pick,
                                            const Cancelled& cancelled) {
    if (!Index(cancelled) || !state_->script) return std::nullopt;
    const VoiceEntry* entry = state_->script->Find(token);
    if (!entry || entry->sounds.empty()) return std::nullopt;
    // The game chooses among all the entry's sounds, whether it could load them or not.
    return LoadSound(state_->path, entry->sounds[pick % entry->sounds.size()], cancelled);
}

}  // namespace corvane::voices
