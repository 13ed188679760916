#include "voices/voice_library.h"

#include <algorithm>
#include <array>
#include <string>

#include "gamefiles/game_index.h"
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

}  // namespace

// The voices' part in the index's one pass over the archives: until the script's first copy is
// met, the script and whatever may be a sound; from then on only what it names.
class VoiceLibrary::Indexing final : public gamefiles::IndexUser {
public:
    void Begin(gamefiles::SearchPath& path) override {
        path_ = &path;
        known_ = false;
        script_.reset();
        named_.clear();
        waiting_ = {};
        waitingBytes_ = 0;
        overflowed_ = false;
    }

    bool Wants(std::size_t archive, std::string_view name) override {
        if (!known_) return name == kVoiceScript || (MaybeSound(name) && CanWait(name));
        return Named(name) && !path_->Keeps(path_->FolderOf(archive), name);
    }

    bool Met(std::size_t archive, std::vector<gamefiles::ZipEntry> entries,
             const gamefiles::Cancelled& cancelled) override {
        if (known_) {
            for (gamefiles::ZipEntry& entry : entries) path_->Keep(archive, std::move(entry));
            return true;
        }
        std::optional<gamefiles::Copy> found;
        for (gamefiles::ZipEntry& entry : entries) {
            if (entry.name == kVoiceScript) {
                if (!found) found = gamefiles::Copy{path_->FolderOf(archive), archive, entry, {}};
            } else if (!overflowed_) {
                waiting_.push_back({archive, std::move(entry)});
            }
        }
        if (overflowed_) waiting_ = {};
        return !found || Learn(*found, archive + 1, cancelled);
    }

    bool Passed(std::size_t folder, const gamefiles::Cancelled& cancelled) override {
        if (known_) return true;
        const std::optional<gamefiles::Copy> loose = path_->Loose(folder, kVoiceScript);
        if (!loose) return true;
        std::size_t readSoFar = 0;
        while (readSoFar < path_->ArchiveCount() && path_->FolderOf(readSoFar) <= folder)
            ++readSoFar;
        return Learn(*loose, readSoFar, cancelled);
    }

    // Once the pass is done: the script, nullopt where there is none or it does not parse.
    const std::optional<VoiceScript>& script() const { return script_; }

private:
    struct Waiting {
        std::size_t archive;
        gamefiles::ZipEntry entry;
    };

    // Whether one more possible sound of that name may wait; once one may not, none may.
    bool CanWait(std::string_view name) {
        waitingBytes_ += sizeof(Waiting) + name.size();
        overflowed_ = overflowed_ || waitingBytes_ > kMaxWaiting;
        return !overflowed_;
    }

    bool Named(std::string_view name) const {
        return std::binary_search(named_.begin(), named_.end(), name, std::less<>());
    }

    // The script's first copy read. Its sounds are kept from the possible ones that waited, or,
    // where those were too many, from the archives read so far, read again.
    bool Learn(const gamefiles::Copy& copy, std::size_t readSoFar,
               const gamefiles::Cancelled& cancelled) {
        known_ = true;
        // Read only when the game would: a script of kMaxScriptSize bytes or more it ignores.
        const auto text = path_->Read(copy, kMaxScriptSize - 1, cancelled);
        if (text) {
            script_ = ParseVoiceScript(
                std::string_view(reinterpret_cast<const char*>(text->data()), text->size()));
        }
        if (gamefiles::IsCancelled(cancelled)) return false;
        if (!script_) return true;
        named_ = SoundFiles(*script_);
        for (std::string& name : named_)
            name.erase(0, name.size() - gamefiles::OpenedName(name).size());
        std::sort(named_.begin(), named_.end());
        named_.erase(std::unique(named_.begin(), named_.end()), named_.end());
        for (Waiting& waiting : waiting_) {
            if (Named(waiting.entry.name)) path_->Keep(waiting.archive, std::move(waiting.entry));
        }
        waiting_ = {};
        for (std::size_t archive = 0; overflowed_ && archive < readSoFar; ++archive) {
            if (gamefiles::IsCancelled(cancelled) || !KeepNamed(archive, cancelled)) return false;
        }
        return true;
    }

    bool KeepNamed(std::size_t archive, const gamefiles::Cancelled& cancelled) {
        const std::size_t folder = path_->FolderOf(archive);
        const auto wanted = [&](std::string_view name) {
            return Named(name) && !path_->Keeps(folder, name);
        };
        std::optional<std::vector<gamefiles::ZipEntry>> entries =
            path_->Directory(archive, wanted, cancelled);
        if (entries) {
            for (gamefiles::ZipEntry& entry : *entries) path_->Keep(archive, std::move(entry));
        }
        return !gamefiles::IsCancelled(cancelled);
    }

    gamefiles::SearchPath* path_ = nullptr;
    bool known_ = false;  // the script's first copy was met
    std::optional<VoiceScript> script_;
    std::vector<std::string> named_;  // the files its sounds could be found by, folded, sorted
    std::vector<Waiting> waiting_;
    std::size_t waitingBytes_ = 0;
    bool overflowed_ = false;
};

// Shared pointers here and in the look are made from new, not make_shared, whose control block
// under -fno-rtti links libstdc++'s shared_ptr.o (2.5 KB) into corvane.exe.
VoiceLibrary::VoiceLibrary(platform::GameFiles& files)
    : own_(std::make_unique<gamefiles::GameIndex>(files)),
      index_(*own_),
      indexing_(new Indexing()) {
    index_.Join(indexing_);
}

VoiceLibrary::VoiceLibrary(gamefiles::GameIndex& index) : index_(index), indexing_(new Indexing()) {
    index_.Join(indexing_);
}

VoiceLibrary::~VoiceLibrary() = default;

bool VoiceLibrary::Index(const gamefiles::Cancelled& cancelled) {
    return index_.Build(indexing_, cancelled);
}

std::optional<Sound> VoiceLibrary::SoundFor(std::string_view token, std::uint32_t pick,
                                            const gamefiles::Cancelled& cancelled) {
    if (!Index(cancelled) || !indexing_->script()) return std::nullopt;
    const VoiceEntry* entry = indexing_->script()->Find(token);
    if (!entry || entry->sounds.empty()) return std::nullopt;
    // The game chooses among all the entry's sounds, whether it could load them or not.
    return LoadSound(index_.path(), entry->sounds[pick % entry->sounds.size()], cancelled);
}

}  // namespace corvane::voices
