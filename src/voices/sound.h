// A sound file whose header has been checked, so a player can take the facts as they stand.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/mp3_format.h"

namespace corvane::voices {

struct Sound {
    enum class Format { Wav, Mp3 };
    Format format = Format::Wav;
    std::vector<std::uint8_t> bytes;  // the whole file as found
    std::string name;  // the name it was found by: the script's path with ".wav" or ".mp3"

    // Both formats; an MP3's are those of its first frame.
    std::uint16_t channels = 0;  // 1 or 2
    std::uint32_t sampleRate = 0;
    // Wav: the data chunk. Mp3: from the first frame (after any ID3v2 tag) to the end of the
    // frames (before any ID3v1 tag).
    std::size_t dataOffset = 0;
    std::size_t dataSize = 0;

    // Wav only: PCM, 8 or 16 bits a sample.
    std::uint16_t bitsPerSample = 0;
    std::uint16_t blockAlign = 0;

    // Mp3 only, from the first frame.
    platform::Mp3Format mp3;
};

}  // namespace corvane::voices
