#include "windows/voice_playback.h"

#include <span>

#include "platform/mp3_decoder_win.h"
#include "platform/wave_image.h"

namespace corvane::gui {

std::optional<std::vector<std::uint8_t>> PlayableWave(const voices::Sound& sound,
                                                      const gamefiles::Cancelled& cancelled) {
    const std::span<const std::uint8_t> bytes(sound.bytes);
    if (sound.dataOffset > bytes.size() || sound.dataSize > bytes.size() - sound.dataOffset) {
        return std::nullopt;
    }
    const auto data = bytes.subspan(sound.dataOffset, sound.dataSize);
    if (sound.format == voices::Sound::Format::Wav) {
        return platform::WaveImage({sound.channels, sound.sampleRate, sound.bitsPerSample}, data);
    }
    return platform::DecodeMp3({data, sound.mp3}, cancelled);
}

}  // namespace corvane::gui
