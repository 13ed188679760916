// The header checks a sound file passes before it is played: PCM WAV, and MP3 of MPEG-1 or
// MPEG-2 layer III.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "voices/sound.h"

namespace corvane::voices {

// The file with the facts of its header, or nullopt when it is not one the player takes.
std::optional<Sound> CheckWav(std::vector<std::uint8_t> bytes);
std::optional<Sound> CheckMp3(std::vector<std::uint8_t> bytes);

}  // namespace corvane::voices
