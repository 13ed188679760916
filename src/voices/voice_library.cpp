#include "voices/voice_library.h"

#include <algorithm>
#include <array>
#include <string>

#include "gamefiles/name.h"
#include "gamefiles/search_path.h"
#include "voices/sound_header.h"
#include "voices/voice_script.h"

namespace corvane::voices {
namespace {

// The game's sound loader takes the path up to its first dot, as COM_StripExtension cuts it (in
// a folder's name too), and tries ".wav", then ".mp3".
std::array<std::string, 2> SoundFileNames(std::string_view sound) {
    const std::string stem(sound.substr(0, sound.find('.')));
    return {stem + ".wav", stem + ".mp3"};
}

// The folded names of every file the script's sounds could be found by.
std::vector<std::string> SoundFiles(const VoiceScript& script) {
    std::vector<std::string> names;
    for (const VoiceEntry& entry : script.entries) {
        for (const std::string& sound : entry.sounds) {
            for (const std::string& name : SoundFileNames(sound))
                names.push_back(gamefiles::FoldedName(name));
        }
    }
    return names;
}

// The first read of a WAV too long to be read whole, which holds its header as a rule.
constexpr std::size_t kWavFirstRead = 4096;

// A WAV of at most kMaxEntrySize bytes is read whole, and so checked against its CRC in an
// archive. Of a longer one only its header and the sound that is played are read: a deflated
// entry inflated only that far, so its CRC, which only all of it could match, is not checked.
std::optional<Sound> LoadWav(gamefiles::CopyReader& reader, const gamefiles::Cancelled& cancelled) {
    std::uint64_t want = reader.Size() <= gamefiles::kMaxEntrySize ? reader.Size() : kWavFirstRead;
    for (std::vector<std::uint8_t>& bytes = reader.Bytes();;) {
        if (!reader.ReadTo(want, cancelled)) return std::nullopt;
        if (bytes.size() == reader.Size()) break;
        const std::optional<WavExtent> extent = MeasureWav(bytes);
        if (!extent) return std::nullopt;
        if (extent->known && extent->length <= bytes.size()) {
            bytes.resize(extent->length);
            break;
        }
        // Through many small chunks before the sound in growing steps, then exactly to its end.
        want = extent->known ? extent->length
                             : std::max(extent->length, std::min(2 * bytes.size(), kMaxSoundBytes));
    }
    return CheckWav(std::move(reader.Bytes()));
}

// Only the first of the two names that the path holds is read; when that copy is damaged or not
// a sound, the game plays nothing.
std::optional<Sound> LoadSound(const gamefiles::SearchPath& path, std::string_view sound,
                               const gamefiles::Cancelled& cancelled) {
    const std::array<std::string, 2> names = SoundFileNames(sound);
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::optional<gamefiles::Copy> copy = path.Find(names[i]);
        if (!copy) continue;
        std::optional<Sound> found;
        if (i == 0) {
            std::optional<gamefiles::CopyReader> reader = path.Open(*copy);
            if (reader) found = LoadWav(*reader, cancelled);
        } else if (auto bytes = path.Read(*copy, gamefiles::kMaxEntrySize, cancelled)) {
            found = CheckMp3(std::move(*bytes));
        }
        if (found) found->name = names[i];
        return found;
    }
    return std::nullopt;
}

// Possible sounds met before the script wait to be kept or dropped once it is known; past this
// many bytes of them they are dropped, and the archives they came from read again then.
constexpr std::size_t kMaxWaiting = 2 * 1024 * 1024;

bool MaybeSound(std::string_view name) {
    return gamefiles::EndsWithFolded(name, ".wav") || gamefiles::EndsWithFolded(name, ".mp3");
}

// One pass over the archives in search order, reading each directory once: until the script's
// first copy is met, the script and whatever may be a sound; from then on only what it names.
class Indexer {
public:
    Indexer(gamefiles::SearchPath& path, const gamefiles::Cancelled& cancelled)
        : path_(path), cancelled_(cancelled) {}

    // False when cancelled.
    bool Run(std::optional<VoiceScript>& script) {
        std::size_t archive = 0;
        for (std::size_t folder = 0; folder < gamefiles::kSearchFolders.size(); ++folder) {
            for (; archive < path_.ArchiveCount() && path_.FolderOf(archive) == folder; ++archive) {
                if (gamefiles::IsCancelled(cancelled_)) return false;
                if (known_ && !script) return true;  // no voices at all
                if (!(known_ ? KeepNamed(archive) : Look(archive, script))) return false;
            }
            if (known_) continue;
            if (const std::optional<gamefiles::Copy> loose = path_.Loose(folder, kVoiceScript)) {
                if (!Learn(*loose, archive, script)) return false;
            }
        }
        return !gamefiles::IsCancelled(cancelled_);
    }

private:
    struct Waiting {
        std::size_t archive;
        gamefiles::ZipEntry entry;
    };

    bool Look(std::size_t archive, std::optional<VoiceScript>& script) {
        const auto wanted = [this](std::string_view name) {
            return name == kVoiceScript || (MaybeSound(name) && CanWait(name));
        };
        std::optional<std::vector<gamefiles::ZipEntry>> entries =
            path_.Directory(archive, wanted, cancelled_);
        if (!entries) return !gamefiles::IsCancelled(cancelled_);
        std::optional<gamefiles::Copy> found;
        for (gamefiles::ZipEntry& entry : *entries) {
            if (entry.name == kVoiceScript) {
                if (!found) found = gamefiles::Copy{path_.FolderOf(archive), archive, entry, {}};
            } else if (!overflowed_) {
                waiting_.push_back({archive, std::move(entry)});
            }
        }
        if (overflowed_) waiting_ = {};
        return !found || Learn(*found, archive + 1, script);
    }

    // Whether one more possible sound of that name may wait; once one may not, none may.
    bool CanWait(std::string_view name) {
        waitingBytes_ += sizeof(Waiting) + name.size();
        overflowed_ = overflowed_ || waitingBytes_ > kMaxWaiting;
        return !overflowed_;
    }

    // The script's first copy read. Its sounds are kept from the possible ones that waited, or,
    // where those were too many, from the archives read so far, read again.
    bool Learn(const gamefiles::Copy& copy, std::size_t readSoFar,
               std::optional<VoiceScript>& script) {
        known_ = true;
        // Read only when the game would: a script of kMaxScriptSize bytes or more it ignores.
        const auto text = path_.Read(copy, kMaxScriptSize - 1, cancelled_);
        if (text) {
            script = ParseVoiceScript(
                std::string_view(reinterpret_cast<const char*>(text->data()), text->size()));
        }
        if (gamefiles::IsCancelled(cancelled_)) return false;
        if (!script) return true;
        path_.Expect(SoundFiles(*script));
        for (Waiting& waiting : waiting_) path_.Keep(waiting.archive, std::move(waiting.entry));
        waiting_ = {};
        for (std::size_t archive = 0; overflowed_ && archive < readSoFar; ++archive) {
            if (gamefiles::IsCancelled(cancelled_) || !KeepNamed(archive)) return false;
        }
        return true;
    }

    bool KeepNamed(std::size_t archive) {
        const std::size_t folder = path_.FolderOf(archive);
        const auto wanted = [&](std::string_view name) { return path_.Wants(folder, name); };
        std::optional<std::vector<gamefiles::ZipEntry>> entries =
            path_.Directory(archive, wanted, cancelled_);
        if (entries) {
            for (gamefiles::ZipEntry& entry : *entries) path_.Keep(archive, std::move(entry));
        }
        return !gamefiles::IsCancelled(cancelled_);
    }

    gamefiles::SearchPath& path_;
    const gamefiles::Cancelled& cancelled_;
    bool known_ = false;  // the script's first copy was met
    std::vector<Waiting> waiting_;
    std::size_t waitingBytes_ = 0;
    bool overflowed_ = false;
};

}  // namespace

struct VoiceLibrary::State {
    explicit State(platform::GameFiles& files) : path(files) {}
    gamefiles::SearchPath path;
    std::optional<VoiceScript> script;
};

VoiceLibrary::VoiceLibrary(platform::GameFiles& files) : files_(files) {}
VoiceLibrary::~VoiceLibrary() = default;

bool VoiceLibrary::Index(const gamefiles::Cancelled& cancelled) {
    if (state_) return true;
    auto state = std::make_unique<State>(files_);
    if (!Indexer(state->path, cancelled).Run(state->script)) return false;
    state_ = std::move(state);
    return true;
}

std::optional<Sound> VoiceLibrary::SoundFor(std::string_view token, std::uint32_t pick,
                                            const gamefiles::Cancelled& cancelled) {
    if (!Index(cancelled) || !state_->script) return std::nullopt;
    const VoiceEntry* entry = state_->script->Find(token);
    if (!entry || entry->sounds.empty()) return std::nullopt;
    // The game chooses among all the entry's sounds, whether it could load them or not.
    return LoadSound(state_->path, entry->sounds[pick % entry->sounds.size()], cancelled);
}

}  // namespace corvane::voices
