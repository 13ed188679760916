// The header checks a sound file passes before it is played: PCM WAV, and MP3 of MPEG-1 or
// MPEG-2 layer III.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "voices/sound.h"

namespace corvane::voices {

// The file with the facts of its header, or nullopt when it is not one the player takes. A WAV may
// be given as far as MeasureWav says.
std::optional<Sound> CheckWav(std::vector<std::uint8_t> bytes);
std::optional<Sound> CheckMp3(std::vector<std::uint8_t> bytes);

// How many of a WAV file's first bytes the player takes: its chunks up to the format and the start
// of the sound, then at most kMaxSoundBytes of the sound.
struct WavExtent {
    std::size_t length = 0;
    // False while the first bytes given end before the format or the sound begins: then `length`
    // bytes show more, and the question is asked again of them.
    bool known = false;
};
// nullopt when the bytes are no RIFF WAVE, or the format and the sound do not begin within its
// first kMaxSoundBytes bytes.
std::optional<WavExtent> MeasureWav(std::span<const std::uint8_t> start);

}  // namespace corvane::voices
