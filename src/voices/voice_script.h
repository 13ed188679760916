// The game's voice script, such as scripts/male1.voice: a gender, then entries
// ID { SOUNDPATH "CHAT TEXT" ... }, read as far and as the game reads it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::voices {

inline constexpr std::size_t kMaxScriptSize = 16384;  // this size and over: the game ignores it
inline constexpr std::size_t kMaxVoiceEntries = 64;
inline constexpr std::size_t kMaxEntrySounds = 64;
// The game keeps an ID in 64 characters with its end; a longer one runs over into the entry's
// sound count, and no token matches it any more.
inline constexpr std::size_t kMaxIdSize = 63;
inline constexpr std::size_t kMaxTokenSize = 1024;

struct VoiceEntry {
    std::string id;
    std::vector<std::string> sounds;  // as the script names them
};

struct VoiceScript {
    std::vector<VoiceEntry> entries;
    // The first entry whose ID is the token, ASCII letters compared without case; nullptr when
    // there is none.
    const VoiceEntry* Find(std::string_view id) const;
};

// nullopt when the game takes nothing from the script: kMaxScriptSize bytes or more, or a first
// token that is not a gender. Reading stops, keeping the entries before, where the game stops:
// at an empty token, at an ID without its '{', after kMaxVoiceEntries entries, and after the
// kMaxEntrySounds-th sound of an entry, whose '}' the game then reads as the next ID. An entry
// the text ends in is left out.
std::optional<VoiceScript> ParseVoiceScript(std::string_view text);

}  // namespace corvane::voices
