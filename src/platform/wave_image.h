// A complete WAV file in memory, as PlaySoundW takes it with SND_MEMORY.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace corvane::platform {

struct PcmFormat {
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint16_t bitsPerSample = 0;
};

inline constexpr std::size_t kWaveHeaderSize = 44;

// The RIFF header with its fmt and data chunks, then `samples`.
std::vector<std::uint8_t> WaveImage(const PcmFormat& format, std::span<const std::uint8_t> samples);
// Makes a WAV image in place of `image`: kWaveHeaderSize bytes of room, then the samples. The
// header is written into the room, and the data padded to an even size.
void FinishWaveImage(const PcmFormat& format, std::vector<std::uint8_t>& image);

}  // namespace corvane::platform
