// What an MP3 stream's first frame tells of the stream: layer III of MPEG-1 or MPEG-2. The
// header check reads it, and the decoder is set up from it.
#pragma once

#include <cstdint>

namespace corvane::platform {

struct Mp3Format {
    std::uint8_t mpegVersion = 0;  // 1 or 2
    std::uint32_t sampleRate = 0;
    std::uint16_t channels = 0;         // 1 or 2
    std::uint32_t bitRate = 0;          // bits per second
    std::uint32_t frameSize = 0;        // bytes of a frame at this bit rate, without padding
    std::uint16_t samplesPerFrame = 0;  // 1152 or 576
};

}  // namespace corvane::platform
