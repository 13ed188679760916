// A sound file whose header has been checked, so a player can take the facts as they stand.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/mp3_format.h"

namespace corvane::voices {

// A voice is seconds long: no more of a WAV's sound than this is read, as no more PCM is made of
// an MP3, so a longer one plays its first part.
inline constexpr std::size_t kMaxSoundBytes = 16u << 20;
// The rates a WAV may give: the player's buffers grow with the rate.
inline constexpr std::uint32_t kMaxSampleRate = 192000;

struct Sound {
    enum class Format { Wav, Mp3 };
    Format format = Format::Wav;
    // The file as found: all of it, or for a WAV as far as the sound that is played.
    std::vector<std::uint8_t> bytes;
    std::string name;  // the name it was found by: the script's path with ".wav" or ".mp3"

    // Both formats; an MP3's are those of its first frame.
    std::uint16_t channels = 0;  // 1 or 2
    std::uint32_t sampleRate = 0;
    // Wav: the data chunk, at most kMaxSoundBytes of it. Mp3: from the first frame (after any ID3v2
    // tag) to the end of the frames (before any ID3v1 tag).
    std::size_t dataOffset = 0;
    std::size_t dataSize = 0;

    // Wav only: PCM, 8 or 16 bits a sample.
    std::uint16_t bitsPerSample = 0;
    std::uint16_t blockAlign = 0;

    // Mp3 only, from the first frame.
    platform::Mp3Format mp3;
};

}  // namespace corvane::voices
