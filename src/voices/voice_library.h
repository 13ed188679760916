// The voices the game plays for its radio commands, found in the game's own files as the game
// finds them: the voice script, then each sound in the search path of archives and loose files.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "gamefiles/cancelled.h"
#include "gamefiles/game_index.h"
#include "platform/game_files.h"
#include "voices/sound.h"

namespace corvane::voices {

inline constexpr std::string_view kVoiceScript = "scripts/male1.voice";

class VoiceLibrary {
public:
    // With an index of its own.
    explicit VoiceLibrary(platform::GameFiles& files);
    // With the index other features share, which outlives it.
    explicit VoiceLibrary(gamefiles::GameIndex& index);
    ~VoiceLibrary();
    VoiceLibrary(const VoiceLibrary&) = delete;
    VoiceLibrary& operator=(const VoiceLibrary&) = delete;

    // Reads the voice script, then indexes the copies of the sounds it names that the game would
    // take, once, in the index's pass; later calls do nothing. False when cancelled first: a later
    // call starts anew. One thread at a time.
    bool Index(const gamefiles::Cancelled& cancelled = {});
    // The sound the game plays for the token when its random choice among the entry's sounds
    // lands on `pick` (modulo their count), or nullopt when it plays nothing there: no script or
    // entry, or that sound missing or damaged. Indexes first when not yet done. Never throws for
    // bad data.
    std::optional<Sound> SoundFor(std::string_view token, std::uint32_t pick,
                                  const gamefiles::Cancelled& cancelled = {});

private:
    class Indexing;

    std::unique_ptr<gamefiles::GameIndex> own_;  // none when shared
    gamefiles::GameIndex& index_;
    // The index keeps it too: a pass on another feature's thread may outlive the library.
    std::shared_ptr<Indexing> indexing_;
};

}  // namespace corvane::voices
