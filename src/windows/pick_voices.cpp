#include "windows/pick_voices.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace corvane::gui {

void PickVoices::Play(std::string_view token) {
    VoiceSource* voices = program_.voices();
    platform::SoundPlayer* player = program_.player();
    if (!voices || !player) return;
    // A new pick cuts off the voice still playing at once; its own comes when it is found.
    player->Stop();
    voices->Pick(token, static_cast<std::uint32_t>(picks_()));
}

void PickVoices::PlayReady() {
    VoiceSource* voices = program_.voices();
    platform::SoundPlayer* player = program_.player();
    if (!voices || !player) return;
    if (std::optional<std::vector<std::uint8_t>> wave = voices->TakeSound()) {
        player->Play(std::move(*wave));
    }
}

}  // namespace corvane::gui
