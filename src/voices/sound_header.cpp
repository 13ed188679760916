#include "voices/sound_header.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "gamefiles/little_endian.h"

namespace corvane::voices {
namespace {

constexpr std::uint16_t kWavePcm = 1;
constexpr std::size_t kId3v1Size = 128;

bool Is(const std::uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

struct FrameHeader {
    std::uint8_t version = 0;  // 1 or 2
    std::uint8_t rateIndex = 0;
    std::uint32_t bitRate = 0;
    std::uint32_t sampleRate = 0;
    std::uint16_t channels = 0;
    std::uint32_t frameSize = 0;  // without padding
    std::uint32_t length = 0;     // of this frame, padding included
};

// A layer III frame header of MPEG-1 or MPEG-2 at p; free-format and reserved values refused.
std::optional<FrameHeader> ReadFrameHeader(const std::uint8_t* p) {
    static constexpr std::array<std::uint16_t, 15> kMpeg1Rates{0,   32,  40,  48,  56,  64,  80, 96,
                                                               112, 128, 160, 192, 224, 256, 320};
    static constexpr std::array<std::uint16_t, 15> kMpeg2Rates{0,  8,  16, 24,  32,  40,  48, 56,
                                                               64, 80, 96, 112, 128, 144, 160};
    static constexpr std::array<std::uint32_t, 3> kMpeg1SampleRates{44100, 48000, 32000};
    if (p[0] != 0xFF || (p[1] & 0xE0) != 0xE0) return std::nullopt;
    const int versionBits = (p[1] >> 3) & 3, layerBits = (p[1] >> 1) & 3;
    const int rateBits = p[2] >> 4, sampleBits = (p[2] >> 2) & 3;
    if ((versionBits != 3 && versionBits != 2) || layerBits != 1) return std::nullopt;
    if (rateBits == 0 || rateBits == 15 || sampleBits == 3 || (p[3] & 3) == 2) return std::nullopt;
    FrameHeader header;
    header.version = versionBits == 3 ? 1 : 2;
    header.rateIndex = static_cast<std::uint8_t>(sampleBits);
    header.bitRate = 1000u * (header.version == 1 ? kMpeg1Rates : kMpeg2Rates)[rateBits];
    header.sampleRate = kMpeg1SampleRates[sampleBits] / header.version;
    header.channels = (p[3] >> 6) == 3 ? 1 : 2;
    header.frameSize = (header.version == 1 ? 144 : 72) * header.bitRate / header.sampleRate;
    header.length = header.frameSize + ((p[2] >> 1) & 1);
    return header;
}

// Past any ID3v2 tags at the start.
std::size_t SkipId3v2(const std::vector<std::uint8_t>& bytes) {
    std::size_t at = 0;
    while (bytes.size() - at >= 10 && std::memcmp(&bytes[at], "ID3", 3) == 0) {
        const std::uint8_t* tag = &bytes[at];
        if (tag[3] == 0xFF || tag[4] == 0xFF || ((tag[6] | tag[7] | tag[8] | tag[9]) & 0x80)) break;
        std::size_t size = std::size_t{tag[6]} << 21 | std::size_t{tag[7]} << 14 |
                           std::size_t{tag[8]} << 7 | tag[9];
        size += 10 + ((tag[5] & 0x10) ? 10 : 0);  // the header, and a footer if flagged
        if (size > bytes.size() - at) break;
        at += size;
    }
    return at;
}

}  // namespace

std::optional<Sound> CheckWav(std::vector<std::uint8_t> file) {
    Sound sound;
    sound.bytes = std::move(file);
    const std::vector<std::uint8_t>& bytes = sound.bytes;
    if (bytes.size() < 12 || !Is(&bytes[0], "RIFF") || !Is(&bytes[8], "WAVE")) return std::nullopt;
    bool haveFormat = false, haveData = false;
    std::uint16_t tag = 0;
    std::uint32_t byteRate = 0;
    for (std::size_t at = 12; bytes.size() - at >= 8 && !(haveFormat && haveData);) {
        const std::uint8_t* chunk = &bytes[at];
        const std::uint32_t size = gamefiles::ReadU32(chunk + 4);
        const std::size_t body = at + 8, available = bytes.size() - body;
        if (Is(chunk, "fmt ") && !haveFormat) {
            if (size < 16 || available < 16) return std::nullopt;
            tag = gamefiles::ReadU16(chunk + 8);
            sound.channels = gamefiles::ReadU16(chunk + 10);
            sound.sampleRate = gamefiles::ReadU32(chunk + 12);
            byteRate = gamefiles::ReadU32(chunk + 16);
            sound.blockAlign = gamefiles::ReadU16(chunk + 20);
            sound.bitsPerSample = gamefiles::ReadU16(chunk + 22);
            haveFormat = true;
        } else if (Is(chunk, "data") && !haveData) {
            sound.dataOffset = body;
            sound.dataSize = std::min<std::size_t>({size, available, kMaxSoundBytes});
            haveData = true;
        }
        if (size >= available) break;  // a short last chunk plays
        at = body + size + (size & 1);
    }
    if (!haveFormat || !haveData || tag != kWavePcm) return std::nullopt;
    if (sound.channels < 1 || sound.channels > 2) return std::nullopt;
    if (sound.sampleRate < 1 || sound.sampleRate > kMaxSampleRate) return std::nullopt;
    if (sound.bitsPerSample != 8 && sound.bitsPerSample != 16) return std::nullopt;
    if (sound.blockAlign != sound.channels * sound.bitsPerSample / 8) return std::nullopt;
    if (byteRate != sound.sampleRate * sound.blockAlign) return std::nullopt;
    sound.dataSize -= sound.dataSize % sound.blockAlign;
    sound.format = Sound::Format::Wav;
    if (sound.dataSize == 0) return std::nullopt;
    return sound;
}

std::optional<WavExtent> MeasureWav(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 12) return WavExtent{12, false};
    if (!Is(&bytes[0], "RIFF") || !Is(&bytes[8], "WAVE")) return std::nullopt;
    std::uint64_t formatEnd = 0, dataEnd = 0;
    for (std::uint64_t at = 12; formatEnd == 0 || dataEnd == 0;) {
        if (at + 8 > kMaxSoundBytes) return std::nullopt;
        if (at + 8 > bytes.size()) return WavExtent{static_cast<std::size_t>(at + 8), false};
        const std::uint8_t* chunk = &bytes[static_cast<std::size_t>(at)];  // below 16 MiB
        const std::uint32_t size = gamefiles::ReadU32(chunk + 4);
        const std::uint64_t body = at + 8;
        if (Is(chunk, "fmt ") && formatEnd == 0) {
            formatEnd = body + 16;
        } else if (Is(chunk, "data") && dataEnd == 0) {
            dataEnd = body + std::min<std::uint64_t>(size, kMaxSoundBytes);
        }
        at = body + size + (size & 1);
    }
    return WavExtent{static_cast<std::size_t>(std::max(formatEnd, dataEnd)), true};
}

std::optional<Sound> CheckMp3(std::vector<std::uint8_t> file) {
    Sound sound;
    sound.bytes = std::move(file);
    const std::vector<std::uint8_t>& bytes = sound.bytes;
    std::size_t end = bytes.size();
    if (end >= kId3v1Size && std::memcmp(&bytes[end - kId3v1Size], "TAG", 3) == 0) {
        end -= kId3v1Size;
    }
    // The first frame is the first header whose frame fits and is followed by another like it
    // or by the end: a lone 0xFF byte pair in a tag or junk is no frame.
    for (std::size_t at = SkipId3v2(bytes); at + 4 <= end; ++at) {
        const std::optional<FrameHeader> frame = ReadFrameHeader(&bytes[at]);
        if (!frame || frame->length > end - at) continue;
        const std::size_t next = at + frame->length;
        if (next != end) {
            if (end - next < 4) continue;
            const std::optional<FrameHeader> following = ReadFrameHeader(&bytes[next]);
            if (!following || following->version != frame->version ||
                following->rateIndex != frame->rateIndex) {
                continue;
            }
        }
        sound.format = Sound::Format::Mp3;
        sound.sampleRate = frame->sampleRate;
        sound.channels = frame->channels;
        sound.mp3 = {
            frame->version,   frame->sampleRate,
            frame->channels,  frame->bitRate,
            frame->frameSize, static_cast<std::uint16_t>(frame->version == 1 ? 1152 : 576)};
        sound.dataOffset = at;
        sound.dataSize = end - at;
        return sound;
    }
    return std::nullopt;
}

}  // namespace corvane::voices
