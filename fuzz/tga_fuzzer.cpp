// Feeds any bytes to the TGA decoder: what it accepts is within its limits and was read from
// bytes that were there; what it refuses says why. An accepted picture is then drawn on a small
// canvas with a quad whose floats come from the input's last bytes, however odd.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <variant>

#include "menulook/canvas.h"
#include "menulook/tga.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

float FloatAt(const std::uint8_t* data, std::size_t size, std::size_t index) {
    float value = 0;
    if (size >= (index + 1) * 4) std::memcpy(&value, data + size - (index + 1) * 4, 4);
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace corvane::menulook;
    auto decoded = DecodeTga(std::span(data, size));
    if (const auto* reason = std::get_if<std::string>(&decoded)) {
        Check(!reason->empty());
        return 0;
    }
    Picture& picture = std::get<Picture>(decoded);
    Check(picture.width >= 1 && picture.width <= kMaxPictureSide);
    Check(picture.height >= 1 && picture.height <= kMaxPictureSide);
    const std::size_t pixels = std::size_t(picture.width) * picture.height;
    Check(picture.rgba.size() == pixels * 4);
    const std::size_t bytesPerPixel = data[16] / 8u;
    if (data[2] != 10) Check(size >= 18 + data[0] + pixels * bytesPerPixel);

    if (pixels > 64 * 64) return 0;  // the canvas's part needs no large picture
    const Texture texture{std::move(picture), (data[17] & 1) != 0};
    const auto at = [&](std::size_t i) { return FloatAt(data, size, i); };
    const Quad quad{at(0), at(1), at(2), at(3), at(4),
                    at(5), at(6), at(7), "t",   {at(8), at(9), at(10), 1}};
    Canvas canvas(16, 16);
    canvas.DrawBackdrop({at(11), at(12), at(13), at(14)});
    canvas.Draw(std::span(&quad, 1), [&](std::string_view) { return &texture; },
                {at(11), at(12), at(13), at(14)});
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) Check(canvas.At(x, y) <= 0xFFFFFF);
    }
    return 0;
}
