#include "platform/wave_image.h"

#include <algorithm>
#include <cstring>

namespace corvane::platform {

std::vector<std::uint8_t> WaveImage(const PcmFormat& format,
                                    std::span<const std::uint8_t> samples) {
    std::vector<std::uint8_t> image;
    image.reserve(kWaveHeaderSize + samples.size() + 1);
    image.resize(kWaveHeaderSize);
    image.insert(image.end(), samples.begin(), samples.end());
    FinishWaveImage(format, image);
    return image;
}

void FinishWaveImage(const PcmFormat& format, std::vector<std::uint8_t>& image) {
    const auto blockAlign = static_cast<std::uint32_t>(format.channels * format.bitsPerSample / 8);
    const auto dataSize = static_cast<std::uint32_t>(image.size() - kWaveHeaderSize);
    const std::uint32_t padding = dataSize & 1;  // chunks are padded to an even size
    if (padding) image.push_back(0);
    const auto put = [&image](std::size_t at, std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) image[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    };
    std::memcpy(&image[0], "RIFF", 4);
    put(4, 36 + dataSize + padding, 4);
    std::memcpy(&image[8], "WAVEfmt ", 8);
    put(16, 16, 4);  // the fmt chunk's size
    put(20, 1, 2);   // PCM
    put(22, format.channels, 2);
    put(24, format.sampleRate, 4);
    put(28, format.sampleRate * blockAlign, 4);
    put(32, blockAlign, 2);
    put(34, format.bitsPerSample, 2);
    std::memcpy(&image[36], "data", 4);
    put(40, dataSize, 4);
}

}  // namespace corvane::platform
