// A found voice made playable: a WAV file's own samples, or an MP3 decoded by the system.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "gamefiles/cancelled.h"
#include "voices/sound.h"

namespace corvane::gui {

// A WAV image of PCM for the player; nullopt when the sound cannot be played, or once
// `cancelled` says so.
std::optional<std::vector<std::uint8_t>> PlayableWave(const voices::Sound& sound,
                                                      const gamefiles::Cancelled& cancelled = {});

}  // namespace corvane::gui
