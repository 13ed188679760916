// PNG and JPEG pictures decoded by the operating system's own decoder, from bytes in memory to
// 8-bit red, green, blue and alpha a pixel, alpha not premultiplied, rows from the top.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace corvane::platform {

enum class PictureFormat { Png, Jpeg };

struct DecodedPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes
};

// Wider or higher than this, a picture is not decoded: the game's menu art is far smaller, and
// a picture of this size already takes 64 MiB.
inline constexpr int kMostPictureSide = 4096;

class PictureDecoder {
public:
    virtual ~PictureDecoder() = default;
    // The picture, when `bytes` are a whole picture of `format` no larger than kMostPictureSide
    // either way; nullopt when they are another kind, damaged or cut short, or too large.
    virtual std::optional<DecodedPicture> Decode(std::span<const std::uint8_t> bytes,
                                                 PictureFormat format) = 0;
};

// The system's decoder for the calling thread, which it readies for the system's components:
// made, used and destroyed on that one thread. Null where the system has no decoder.
std::unique_ptr<PictureDecoder> MakeSystemPictureDecoder();

}  // namespace corvane::platform
