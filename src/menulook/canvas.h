// Corvane's own drawing of the menu, as the renderer draws 2D pictures: RB_StretchPic and
// RB_SetColor (OpenJK's codemp/rd-vanilla/tr_backend.cpp) with the default 2D shader of
// R_FindShader (tr_shader.cpp). Each quad's texture is sampled bilinearly (GL_LINEAR, which
// Upload32 in tr_image.cpp sets for the menu's pictures), clamped or repeated at its edges,
// modulated by the quad's colour as vertex colour, and blended over what is there with source
// alpha and one minus source alpha.
//
// The pixels are laid out as a top-down 32-bit DIB holds them (BITMAPINFOHEADER with a negative
// biHeight, 32 bits, BI_RGB): one std::uint32_t a pixel, 0x00RRGGBB, rows from the top, no gaps
// between rows. The window shows them with SetDIBitsToDevice or StretchDIBits as they are.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "menulook/picture_lookup.h"
#include "menulook/quad.h"
#include "platform/function_ref.h"

namespace corvane::menulook {

// The backdrop, where the game's view would show through the menu: a neutral check of two
// greys in squares of kBackdropSquare game units from the screen's corner, so that the menu's
// dark fills, 25 % black and more, stand out against both.
inline constexpr std::uint32_t kBackdropLight = 0xA6A6A6, kBackdropDark = 0x7A7A7A;
inline constexpr float kBackdropSquare = 8;

// Where the game's 640 by 480 units fall in the canvas: pixel = origin + unit * scale.
struct CanvasTransform {
    double originX = 0, originY = 0;
    double scaleX = 1, scaleY = 1;
};

// The texture drawn for a quad's picture name, nullptr for none: asked once a quad.
using TextureLookup = platform::FunctionRef<const Texture*(std::string_view picture)>;

class Canvas {
public:
    Canvas() = default;
    Canvas(int width, int height);
    // Sizes below 0 are taken as 0; the pixels are all black after.
    void Resize(int width, int height);
    // Draws from now on into pixels it does not own, which outlive it: `width` by `height` of
    // them, rows `stride` pixels apart, laid out as above otherwise.
    void Attach(std::uint32_t* pixels, int width, int height, std::size_t stride);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Rows Stride() pixels apart: Width() apart but where attached.
    const std::uint32_t* Pixels() const { return Row(0); }
    std::size_t Stride() const { return stride_; }
    std::uint32_t At(int x, int y) const { return Row(y)[x]; }

    void DrawBackdrop(const CanvasTransform& transform);
    // Draws the quads in their order over what is there. A pixel is drawn by a quad when its
    // centre lies inside, its left and top edges counted in and its right and bottom edges out,
    // so that quads meeting at an edge draw its pixels once. A quad without a texture is not
    // drawn; nor is one whose picture is empty.
    void Draw(std::span<const Quad> quads, const TextureLookup& lookup,
              const CanvasTransform& transform);

private:
    // Where a pixel's centre samples the texture along one axis: the two texels' offsets and the
    // second's weight out of 256.
    struct Tap {
        std::uint32_t first = 0, second = 0;
        std::uint32_t weight = 0;
    };
    struct Span {
        int begin = 0, end = 0;  // pixels
    };

    void DrawQuad(const Quad& quad, const Texture& texture, const CanvasTransform& transform);
    std::uint32_t* Row(int y) const {
        return (attached_ ? attached_ : const_cast<std::uint32_t*>(own_.data())) +
               std::size_t(y) * stride_;
    }

    int width_ = 0, height_ = 0;
    std::size_t stride_ = 0;
    std::vector<std::uint32_t> own_;
    std::uint32_t* attached_ = nullptr;
    std::vector<Tap> columns_, rows_;  // kept between quads, so drawing allocates nothing
};

}  // namespace corvane::menulook
