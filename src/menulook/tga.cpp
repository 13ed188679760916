#include "menulook/tga.h"

#include <algorithm>

#include "gamefiles/little_endian.h"

namespace corvane::menulook {
namespace {

constexpr std::size_t kHeaderSize = 18;
constexpr std::uint8_t kTrueColour = 2, kGrey = 3, kRunLengthTrueColour = 10;
constexpr std::uint8_t kRightToLeft = 0x10, kTopToBottom = 0x20;
constexpr std::size_t kMostPixelsInPacket = 128;

struct TgaHeader {
    std::uint8_t idLength = 0;
    std::uint8_t colourMapType = 0;
    std::uint8_t imageType = 0;
    std::uint16_t firstColourMapEntry = 0;
    std::uint16_t colourMapLength = 0;
    std::uint8_t colourMapEntrySize = 0;
    int width = 0;
    int height = 0;
    std::uint8_t bitsPerPixel = 0;
    std::uint8_t descriptor = 0;
};

TgaHeader ParseHeader(const std::uint8_t* p) {
    using gamefiles::ReadU16;
    return {
        p[0],  p[1], p[2], ReadU16(p + 3), ReadU16(p + 5), p[7], ReadU16(p + 12), ReadU16(p + 14),
        p[16], p[17]};
}

// LoadTGA's checks, in its order, then ours on the size. LoadTGA decodes by the bits a pixel
// alone, so a type 2 of 8 bits is grey and a type 3 of 24 bits is colour, as here.
std::string Refusal(const TgaHeader& h) {
    if (h.colourMapType != 0) return "a colour-mapped TGA";
    if (h.imageType != kTrueColour && h.imageType != kGrey && h.imageType != kRunLengthTrueColour)
        return "not a TGA of type 2, 3 or 10";
    // LoadTGA takes no colour map, yet lets these fields hold a 256-entry one of 24 bits, and
    // does not skip it.
    if (h.firstColourMapEntry != 0 || (h.colourMapLength != 0 && h.colourMapLength != 256) ||
        (h.colourMapEntrySize != 0 && h.colourMapEntrySize != 24))
        return "a colour-mapped TGA";
    if (h.bitsPerPixel != 8 && h.bitsPerPixel != 24 && h.bitsPerPixel != 32)
        return "not of 8, 24 or 32 bits a pixel";
    if (h.imageType == kRunLengthTrueColour) {
        // LoadTGA's run-length code knows only the bottom-left origin.
        if ((h.descriptor & (kRightToLeft | kTopToBottom)) != 0)
            return "a run-length TGA not stored from the bottom left";
        if (h.bitsPerPixel == 8) return "a run-length TGA of 8 bits a pixel";
    }
    if (h.width == 0 || h.height == 0) return "an empty picture";
    if (h.width > kMaxPictureSide || h.height > kMaxPictureSide) return "larger than 4096 x 4096";
    return {};
}

// One pixel of the file, blue first, as red, green, blue, alpha.
void PutPixel(const std::uint8_t* in, std::size_t bytesPerPixel, std::uint8_t* out) {
    if (bytesPerPixel == 1) {
        out[0] = out[1] = out[2] = in[0];
        out[3] = 255;
        return;
    }
    out[0] = in[2];
    out[1] = in[1];
    out[2] = in[0];
    out[3] = bytesPerPixel == 4 ? in[3] : 255;
}

void DecodeRaw(const TgaHeader& h, const std::uint8_t* in, Picture& picture) {
    const std::size_t bpp = h.bitsPerPixel / 8u;
    const bool fromTop = (h.descriptor & kTopToBottom) != 0;
    const bool fromRight = (h.descriptor & kRightToLeft) != 0;
    for (int row = 0; row < h.height; ++row) {
        const int y = fromTop ? row : h.height - 1 - row;
        for (int column = 0; column < h.width; ++column, in += bpp) {
            const int x = fromRight ? h.width - 1 - column : column;
            PutPixel(in, bpp, &picture.rgba[(static_cast<std::size_t>(y) * h.width + x) * 4]);
        }
    }
}

// Packets run on over the ends of rows; the pixels of the last one past the picture are cut, as
// LoadTGA cuts them. False when the bytes end first.
bool DecodeRunLength(const TgaHeader& h, const std::uint8_t* in, const std::uint8_t* end,
                     Picture& picture) {
    const std::size_t bpp = h.bitsPerPixel / 8u;
    const std::size_t pixels = static_cast<std::size_t>(h.width) * h.height;
    std::size_t done = 0;
    while (done < pixels) {
        if (in == end) return false;
        const std::uint8_t packet = *in++;
        const std::size_t count = 1 + (packet & 0x7Fu);
        const bool run = (packet & 0x80u) != 0;
        const std::size_t needed = run ? bpp : bpp * std::min(count, pixels - done);
        if (static_cast<std::size_t>(end - in) < needed) return false;
        for (std::size_t i = 0; i < count && done < pixels; ++i, ++done) {
            const std::size_t row = h.height - 1 - done / h.width;
            const std::size_t x = done % h.width;
            PutPixel(in, bpp, &picture.rgba[(row * h.width + x) * 4]);
            if (!run) in += bpp;
        }
        if (run) in += bpp;
    }
    return true;
}

}  // namespace

std::variant<Picture, std::string> DecodeTga(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kHeaderSize) return std::string("cut short");
    const TgaHeader header = ParseHeader(bytes.data());
    if (std::string refusal = Refusal(header); !refusal.empty()) return refusal;

    const std::size_t bpp = header.bitsPerPixel / 8u;
    const std::size_t pixels = static_cast<std::size_t>(header.width) * header.height;
    const std::size_t dataStart = kHeaderSize + header.idLength;  // the image ID is skipped
    const std::size_t available = bytes.size() > dataStart ? bytes.size() - dataStart : 0;
    // Each packet covers at most 128 pixels, so fewer bytes than this cannot hold the picture.
    const std::size_t least =
        header.imageType == kRunLengthTrueColour
            ? (pixels + kMostPixelsInPacket - 1) / kMostPixelsInPacket * (1 + bpp)
            : pixels * bpp;
    if (available < least) return std::string("cut short");

    Picture picture{header.width, header.height, std::vector<std::uint8_t>(pixels * 4)};
    const std::uint8_t* data = bytes.data() + dataStart;
    if (header.imageType != kRunLengthTrueColour) {
        DecodeRaw(header, data, picture);
    } else if (!DecodeRunLength(header, data, bytes.data() + bytes.size(), picture)) {
        return std::string("cut short");
    }
    return picture;
}

}  // namespace corvane::menulook
