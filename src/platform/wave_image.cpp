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

namespace {

void PutLittleEndian(std::uint8_t* at, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace

void FinishWaveImage(const PcmFormat& format, std::vector<std::uint8_t>& image) {
    const auto blockAlign = static_cast<std::uint32_t>(format.channels * format.bitsPerSample / 8);
    const auto dataSize = static_cast<std::uint32_t>(image.size() - kWaveHeaderSize);
    const std::uint32_t padding = dataSize & 1;  // chunks are padded to an even size
    if (padding) image.push_back(0);
    // Each field's offset, size in bytes and value; the tags go in between.
    const std::uint32_t fields[][3] = {
        {4, 4, 36 + dataSize + padding},
        {16, 4, 16},  // the fmt chunk's size
        {20, 2, 1},   // PCM
        {22, 2, format.channels},
        {24, 4, format.sampleRate},
        {28, 4, format.sampleRate * blockAlign},
        {32, 2, blockAlign},
        {34, 2, format.bitsPerSample},
        {40, 4, dataSize},
    };
    std::uint8_t* header = image.data();
    std::memcpy(header, "RIFF", 4);
    std::memcpy(header + 8, "WAVEfmt ", 8);
    std::memcpy(header + 36, "data", 4);
    for (const auto& [at, bytes, value] : fields) {
        PutLittleEndian(header + at, value, static_cast<int>(bytes));
    }
}

}  // namespace corvane::platform
