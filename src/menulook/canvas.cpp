#include "menulook/canvas.h"

#include <algorithm>
#include <cmath>

namespace corvane::menulook {
namespace {

// RB_SetColor's byte of a colour channel: the float times 255 made an int as the game's x86
// code makes it, cut toward zero, of which the byte keeps the low 8 bits; past an int's range
// x86 gives 0x80000000, whose low byte is 0.
std::uint32_t ColourByte(float value) {
    const float scaled = value * 255.0f;
    if (!(scaled > -2147483648.0f && scaled < 2147483648.0f)) return 0;
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(scaled)) & 0xFFu;
}

// x / 255 rounded, for x up to 255 * 255 * 2.
[[gnu::always_inline]] inline std::uint32_t Div255(std::uint32_t x) {
    return (x + 128 + ((x + 128) >> 8)) >> 8;
}

// Two channels at once, in the low and third bytes of a word.
constexpr std::uint32_t kLanes = 0x00FF00FF;

// Div255 in each lane, for lanes up to 255 * 255.
[[gnu::always_inline]] inline std::uint32_t Div255Lanes(std::uint32_t x) {
    x += 0x00800080;
    return (x + (x >> 8 & kLanes)) >> 8 & kLanes;
}

// From a to b by w / 256 in each lane, rounded.
[[gnu::always_inline]] inline std::uint32_t Lerp(std::uint32_t a, std::uint32_t b,
                                                 std::uint32_t w) {
    return (a * (256 - w) + b * w + 0x00800080) >> 8 & kLanes;
}

// A texel's red, green, blue and alpha from the low byte up.
[[gnu::always_inline]] inline std::uint32_t Texel(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
           std::uint32_t{p[3]} << 24;
}

// The pixels along one axis whose centres lie in [low edge, high edge) of a quad.
struct Edges {
    int begin = 0, end = 0;
};

Edges Covered(double a, double b, int size) {
    double low = std::min(a, b), high = std::max(a, b);
    if (!(low < high)) return {};  // empty, or not a number
    low = std::clamp(low, -1.0, size + 1.0);
    high = std::clamp(high, -1.0, size + 1.0);
    return {std::max(static_cast<int>(std::ceil(low - 0.5)), 0),
            std::min(static_cast<int>(std::ceil(high - 0.5)), size)};
}

}  // namespace

Canvas::Canvas(int width, int height) { Resize(width, height); }

void Canvas::Resize(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    stride_ = width_;
    attached_ = nullptr;
    own_.assign(std::size_t(width_) * height_, 0);
    columns_.reserve(width_);
    rows_.reserve(height_);
}

void Canvas::Attach(std::uint32_t* pixels, int width, int height, std::size_t stride) {
    // A row never reaches into the next.
    width_ = pixels ? static_cast<int>(std::min<std::size_t>(std::max(width, 0), stride)) : 0;
    height_ = pixels ? std::max(height, 0) : 0;
    stride_ = stride;
    attached_ = pixels;
    own_.clear();
    columns_.reserve(width_);
    rows_.reserve(height_);
}

void Canvas::DrawBackdrop(const CanvasTransform& transform) {
    // The square a pixel's centre lies in, odd or even, along one axis.
    const auto parity = [](int pixel, double origin, double scale) {
        const double square = std::floor((pixel + 0.5 - origin) / scale / kBackdropSquare);
        return std::isfinite(square) ? static_cast<std::uint32_t>(std::fmod(std::abs(square), 2.0))
                                     : 0u;
    };
    columns_.resize(width_);
    for (int x = 0; x < width_; ++x)
        columns_[x].first = parity(x, transform.originX, transform.scaleX);
    for (int y = 0; y < height_; ++y) {
        const std::uint32_t rowParity = parity(y, transform.originY, transform.scaleY);
        std::uint32_t* out = Row(y);
        for (int x = 0; x < width_; ++x)
            out[x] = (columns_[x].first ^ rowParity) ? kBackdropDark : kBackdropLight;
    }
}

void Canvas::Draw(std::span<const Quad> quads, const TextureLookup& lookup,
                  const CanvasTransform& transform) {
    for (const Quad& quad : quads) {
        const Texture* texture = lookup(quad.picture);
        const Picture* picture = texture ? &texture->picture : nullptr;
        if (!picture || picture->width <= 0 || picture->height <= 0 ||
            picture->rgba.size() != std::size_t(picture->width) * picture->height * 4)
            continue;
        DrawQuad(quad, *texture, transform);
    }
}

namespace {

// GL_LINEAR's two texels and the second's weight at texel coordinate u (the texture coordinate
// times the size, less half a texel), clamped to the edge or repeated.
struct Texels {
    int first, second;
    std::uint32_t weight;
};

Texels Sample(double u, int size, bool clamp) {
    if (!std::isfinite(u)) u = 0;
    u = clamp ? std::clamp(u, -1.0, double(size)) : u - size * std::floor(u / size);
    // A weight of 256 takes the second texel whole.
    const double whole = std::floor(u);
    const auto weight = static_cast<std::uint32_t>(std::lround((u - whole) * 256));
    int first = static_cast<int>(std::clamp(whole, -1.0, double(size)));
    int second = first + 1;
    if (clamp) {
        first = std::clamp(first, 0, size - 1);
        second = std::clamp(second, 0, size - 1);
    } else {
        first = (first % size + size) % size;
        second = (second % size + size) % size;
    }
    return {first, second, weight};
}

}  // namespace

void Canvas::DrawQuad(const Quad& quad, const Texture& texture, const CanvasTransform& transform) {
    const std::uint32_t red = ColourByte(quad.colour.r), green = ColourByte(quad.colour.g),
                        blue = ColourByte(quad.colour.b), alpha = ColourByte(quad.colour.a);
    if (alpha == 0) return;  // blends to what is there
    // The quad's corners in pixels; the texture coordinates run from s1, t1 at (x, y) to s2, t2
    // at (x + w, y + h), interpolated at each pixel's centre.
    const double left = transform.originX + double(quad.x) * transform.scaleX;
    const double right = transform.originX + (double(quad.x) + quad.w) * transform.scaleX;
    const double top = transform.originY + double(quad.y) * transform.scaleY;
    const double bottom = transform.originY + (double(quad.y) + quad.h) * transform.scaleY;
    const Edges across = Covered(left, right, width_), down = Covered(top, bottom, height_);
    if (across.begin >= across.end || down.begin >= down.end) return;

    const Picture& picture = texture.picture;
    const auto taps = [&](Edges edges, double from, double to, float t1, float t2, int size,
                          std::uint32_t stride, std::vector<Tap>& out) {
        out.resize(edges.end - edges.begin);
        const double perPixel = (double(t2) - t1) / (to - from);
        for (int p = edges.begin; p < edges.end; ++p) {
            const double t = t1 + (p + 0.5 - from) * perPixel;
            const Texels texels = Sample(t * size - 0.5, size, texture.clamp);
            out[p - edges.begin] = {texels.first * stride, texels.second * stride, texels.weight};
        }
    };
    taps(across, left, right, quad.s1, quad.s2, picture.width, 4, columns_);
    taps(down, top, bottom, quad.t1, quad.t2, picture.height, picture.width * 4u, rows_);

    const std::uint8_t* texels = picture.rgba.data();
    const bool untinted = (red & green & blue & alpha) == 255;
    for (int y = down.begin; y < down.end; ++y) {
        const Tap& row = rows_[y - down.begin];
        const std::uint8_t* upper = texels + row.first;
        const std::uint8_t* lower = texels + row.second;
        std::uint32_t* out = Row(y) + across.begin;
        for (const Tap& column : columns_) {
            // GL_LINEAR's four texels, red with blue and green with alpha, two at a time.
            const std::uint32_t t00 = Texel(upper + column.first),
                                t01 = Texel(upper + column.second);
            const std::uint32_t t10 = Texel(lower + column.first),
                                t11 = Texel(lower + column.second);
            const std::uint32_t wx = column.weight, wy = row.weight;
            const std::uint32_t rb = Lerp(Lerp(t00 & kLanes, t01 & kLanes, wx),
                                          Lerp(t10 & kLanes, t11 & kLanes, wx), wy);
            const std::uint32_t ga = Lerp(Lerp(t00 >> 8 & kLanes, t01 >> 8 & kLanes, wx),
                                          Lerp(t10 >> 8 & kLanes, t11 >> 8 & kLanes, wx), wy);
            std::uint32_t r = rb & 0xFF, g = ga & 0xFF, b = rb >> 16, a = ga >> 16;
            // GL_MODULATE by the vertex colour.
            if (!untinted) {
                r = Div255(r * red);
                g = Div255(g * green);
                b = Div255(b * blue);
                a = Div255(a * alpha);
            }
            // GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA.
            const std::uint32_t dst = *out;
            if (a == 255) {
                *out = r << 16 | g << 8 | b;
            } else if (a != 0) {
                const std::uint32_t blended =
                    Div255Lanes((r << 16 | b) * a + (dst & kLanes) * (255 - a)) |
                    Div255(g * a + (dst >> 8 & 0xFF) * (255 - a)) << 8;
                *out = blended;
            }
            ++out;
        }
    }
}

}  // namespace corvane::menulook
