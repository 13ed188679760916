// The canvas at known pixels: which pixels a quad covers, how its texture is sampled, tinted and
// blended, and the backdrop under it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "menulook/canvas.h"

namespace corvane::menulook {
namespace {

using Row = std::vector<std::uint32_t>;

// A texture from pixels 0xRRGGBBAA, rows from the top.
Texture Make(int width, std::vector<std::uint32_t> pixels, bool clamp = true) {
    Picture picture{width, int(pixels.size()) / width, {}};
    for (const std::uint32_t p : pixels) {
        for (const int shift : {24, 16, 8, 0})
            picture.rgba.push_back(static_cast<std::uint8_t>(p >> shift & 0xFF));
    }
    return {std::move(picture), clamp};
}

const Texture kBlackWhite = Make(2, {0x000000FF, 0xFFFFFFFF});

Quad Fill(float x, float y, float w, float h, Colour colour = {}) {
    return {x, y, w, h, 0, 0, 1, 1, std::string(kWhitePicture), colour};
}

struct Scene {
    int width = 6, height = 1;
    CanvasTransform transform{};
    std::vector<Quad> quads{};
    const Texture* texture = &WhiteTexture();  // for every picture but "none"
    bool backdrop = false;
};

Canvas Draw(const Scene& scene) {
    Canvas canvas(scene.width, scene.height);
    if (scene.backdrop) canvas.DrawBackdrop(scene.transform);
    canvas.Draw(
        scene.quads,
        [&](std::string_view picture) { return picture == "none" ? nullptr : scene.texture; },
        scene.transform);
    return canvas;
}

Row RowOf(const Canvas& canvas, int y = 0) {
    Row row;
    for (int x = 0; x < canvas.Width(); ++x) row.push_back(canvas.At(x, y));
    return row;
}

Row ColumnOf(const Canvas& canvas, int x = 0) {
    Row column;
    for (int y = 0; y < canvas.Height(); ++y) column.push_back(canvas.At(x, y));
    return column;
}

constexpr std::uint32_t W = 0xFFFFFF, K = 0;

struct Covering {
    const char* what;
    float x, w;
    Row row;
};

TEST(Canvas, CoversThePixelsWhoseCentresLieInside) {
    const Covering cases[] = {
        {"centres on both edges: the left in, the right out", 1.5f, 2, {K, W, W, K, K, K}},
        {"just outside both centres", 1.4f, 2.2f, {K, W, W, W, K, K}},
        {"just inside both centres", 1.6f, 1.8f, {K, K, W, K, K, K}},
        {"between two centres, none", 2.6f, 0.8f, {K, K, K, K, K, K}},
        {"a negative width covers the same", 3.5f, -2, {K, W, W, K, K, K}},
        {"no width, nothing", 2, 0, {K, K, K, K, K, K}},
        {"cut at the canvas", -3, 5, {W, W, K, K, K, K}},
        {"far past both sides", -1e30f, 2e30f, {W, W, W, W, W, W}},
        {"not a number, nothing", std::nanf(""), 3, {K, K, K, K, K, K}},
        {"an endless width, to the side",
         4,
         std::numeric_limits<float>::infinity(),
         {K, K, K, K, W, W}},
    };
    for (const Covering& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(RowOf(Draw({.quads = {Fill(c.x, 0, c.w, 1)}})), c.row);
        EXPECT_EQ(ColumnOf(Draw({.width = 1, .height = 6, .quads = {Fill(0, c.x, 1, c.w)}})),
                  c.row);
    }
}

TEST(Canvas, DrawsAnEdgeTwoQuadsShareOnce) {
    // Half black twice would darken a pixel drawn by both.
    const Colour halfBlack{0, 0, 0, 0.5f};
    const Canvas canvas = Draw({.width = 6,
                                .quads = {Fill(0, 0, 6, 1), Fill(0.5f, 0, 2, 1, halfBlack),
                                          Fill(2.5f, 0, 4, 1, halfBlack)}});
    EXPECT_EQ(RowOf(canvas), Row(6, 0x808080));
}

TEST(Canvas, PlacesUnitsByTheTransform) {
    const Canvas canvas =
        Draw({.width = 8, .transform = {2, 0, 3, 1}, .quads = {Fill(0.5f, 0, 1, 1)}});
    EXPECT_EQ(RowOf(canvas), (Row{K, K, K, W, W, W, K, K}));  // 3.5 to 6.5
}

Quad Textured(float w, float s1 = 0, float s2 = 1, float t1 = 0, float t2 = 1) {
    return {0, 0, w, 1, s1, t1, s2, t2, "t", {}};
}

struct Sampling {
    const char* what;
    Quad quad;
    const Texture* texture;
    Row row;
};

TEST(Canvas, SamplesTexturesBilinearly) {
    const Texture repeated = Make(2, {0x000000FF, 0xFFFFFFFF}, false);
    const Texture corners = Make(2, {0xFF0000FF, 0x00FF00FF, 0x0000FFFF, 0xFFFFFFFF});
    const Sampling cases[] = {
        {"texel centres", Textured(2), &kBlackWhite, {0x000000, 0xFFFFFF}},
        {"the midpoint between two texels",
         Textured(3),
         &kBlackWhite,
         {0x000000, 0x808080, 0xFFFFFF}},
        {"quarters, clamped at the edges",
         Textured(4),
         &kBlackWhite,
         {0x000000, 0x404040, 0xBFBFBF, 0xFFFFFF}},
        {"quarters, repeated at the edges",
         Textured(4),
         &repeated,
         {0x404040, 0x404040, 0xBFBFBF, 0xBFBFBF}},
        {"corners reversed", Textured(2, 1, 0), &kBlackWhite, {0xFFFFFF, 0x000000}},
        {"the right half", Textured(2, 0.5f, 1), &kBlackWhite, {0xBFBFBF, 0xFFFFFF}},
        {"repeated twice", Textured(4, 0, 2), &repeated, {0x000000, 0xFFFFFF, 0x000000, 0xFFFFFF}},
        {"the lower row", Textured(2, 0, 1, 0.5f, 1), &corners, {0x0000FF, 0xFFFFFF}},
        {"between the rows", Textured(2, 0, 1, 0.5f, 0.5f), &corners, {0x800080, 0x80FF80}},
        {"far-off corners wrap", Textured(2, 1048576, 1048577), &repeated, {0x000000, 0xFFFFFF}},
        {"endless corners, repeated",
         Textured(2, 0, std::numeric_limits<float>::infinity()),
         &repeated,
         {0x000000, 0x000000}},
        {"endless corners are drawn somehow",
         Textured(2, 0, std::numeric_limits<float>::infinity()),
         &kBlackWhite,
         {0x000000, 0x000000}},
    };
    for (const Sampling& c : cases) {
        SCOPED_TRACE(c.what);
        const Canvas canvas =
            Draw({.width = int(c.row.size()), .quads = {c.quad}, .texture = c.texture});
        EXPECT_EQ(RowOf(canvas), c.row);
    }
}

struct Blending {
    const char* what;
    Colour colour;
    Texture texture;
    std::uint32_t over, drawn;
};

TEST(Canvas, TintsAndBlendsAsThe2DShaderDoes) {
    const Blending cases[] = {
        {"a tinted white fill", {1, 0.5f, 0, 1}, WhiteTexture(), 0x123456, 0xFF7F00},
        {"the colour modulates the texture",
         {0.5f, 0.5f, 1, 1},
         Make(1, {0xC8643CFF}),
         0,
         0x64323C},
        {"25 % black over white", {0, 0, 0, 0.25f}, WhiteTexture(), 0xFFFFFF, 0xC0C0C0},
        {"the texture's alpha times the colour's",
         {1, 1, 1, 0.5f},
         Make(1, {0xFFFFFF80}),
         0,
         0x404040},
        {"no alpha leaves what is there", {1, 1, 1, 0}, WhiteTexture(), 0x123456, 0x123456},
        // RB_SetColor's bytes, as x86 makes them of the floats times 255.
        {"over 1 wraps", {1.2f, 1, 1, 1}, WhiteTexture(), 0, 0x32FFFF},
        {"below 0 wraps", {-0.1f, 1, 1, 1}, WhiteTexture(), 0, 0xE7FFFF},
        {"out of an int's range, 0", {1e10f, 1, 1, 1}, WhiteTexture(), 0, 0x00FFFF},
        {"not a number, 0", {std::nanf(""), 1, 1, 1}, WhiteTexture(), 0, 0x00FFFF},
    };
    for (const Blending& c : cases) {
        SCOPED_TRACE(c.what);
        Canvas canvas(1, 1);
        const Texture background = Make(1, {c.over << 8 | 0xFF});
        const std::vector<Quad> quads = {{0, 0, 1, 1, 0, 0, 1, 1, "over", {}},
                                         {0, 0, 1, 1, 0, 0, 1, 1, "drawn", c.colour}};
        canvas.Draw(
            quads,
            [&](std::string_view picture) { return picture == "over" ? &background : &c.texture; },
            {});
        EXPECT_EQ(canvas.At(0, 0), c.drawn);
    }
}

TEST(Canvas, DrawsQuadsInOrderAndSkipsThoseWithoutTexture) {
    const Canvas canvas = Draw({.width = 3,
                                .quads = {Fill(0, 0, 3, 1, {1, 0, 0, 1}),
                                          Fill(1, 0, 2, 1, {0, 0, 1, 1}),
                                          {0, 0, 3, 1, 0, 0, 1, 1, "none", {}}}});
    EXPECT_EQ(RowOf(canvas), (Row{0xFF0000, 0x0000FF, 0x0000FF}));
}

TEST(Canvas, SkipsATextureWithoutPixels) {
    const Texture empty{}, lacking = {Picture{2, 2, std::vector<std::uint8_t>(15, 255)}, true};
    for (const Texture* texture : {&empty, &lacking}) {
        const Canvas canvas = Draw({.width = 2, .quads = {Textured(2)}, .texture = texture});
        EXPECT_EQ(RowOf(canvas), (Row{K, K}));
    }
}

TEST(Canvas, ShowsABackdropADarkFillStandsOutOn) {
    // Squares of 8 units at 2 pixels a unit, from the screen's corner at pixel -4.
    const Canvas backdrop = Draw({.width = 40, .transform = {-4, 0, 2, 2}, .backdrop = true});
    const std::uint32_t L = kBackdropLight, D = kBackdropDark;
    EXPECT_EQ(backdrop.At(0, 0), L);
    EXPECT_EQ(backdrop.At(11, 0), L);
    EXPECT_EQ(backdrop.At(12, 0), D);
    EXPECT_EQ(backdrop.At(27, 0), D);
    EXPECT_EQ(backdrop.At(28, 0), L);
    const Canvas tall =
        Draw({.width = 1, .height = 20, .transform = {0, 0, 2, 2}, .backdrop = true});
    EXPECT_EQ(tall.At(0, 15), L);
    EXPECT_EQ(tall.At(0, 16), D);

    const Canvas filled = Draw({.width = 40,
                                .transform = {-4, 0, 2, 2},
                                .quads = {Fill(0, 0, 20, 1, {0, 0, 0, 0.25f})},
                                .backdrop = true});
    EXPECT_EQ(filled.At(0, 0), 0x7D7D7Du);   // 166 * 192 / 255
    EXPECT_EQ(filled.At(12, 0), 0x5C5C5Cu);  // 122 * 192 / 255
    EXPECT_NE(filled.At(0, 0), L);
    EXPECT_NE(filled.At(12, 0), D);
}

TEST(Canvas, ShowsABackdropAtAnyTransform) {
    for (const CanvasTransform transform :
         {CanvasTransform{0, 0, 0, 0}, {std::nan(""), 0, 1, 1}, {0, 0, 1e-320, 1e-320}}) {
        const Canvas canvas =
            Draw({.width = 3, .height = 3, .transform = transform, .backdrop = true});
        for (int y = 0; y < 3; ++y) EXPECT_EQ(RowOf(canvas, y), Row(3, kBackdropLight));
    }
}

TEST(Canvas, ResizesToBlack) {
    Canvas canvas(2, 2);
    canvas.DrawBackdrop({});
    canvas.Resize(3, -1);
    EXPECT_EQ(canvas.Width(), 3);
    EXPECT_EQ(canvas.Height(), 0);
    canvas.Resize(1, 1);
    EXPECT_EQ(canvas.At(0, 0), 0u);
}

// Attached to a window's pixels, it draws only within the part given: a row's pixels past the
// width are the next's stride, and stay as they were.
TEST(Canvas, DrawsIntoPixelsItIsGivenWithinTheirPart) {
    constexpr std::uint32_t kUntouched = 0x123456;
    std::vector<std::uint32_t> window(5 * 3, kUntouched);
    Canvas canvas;
    canvas.Attach(window.data(), 3, 2, 5);
    EXPECT_EQ(canvas.Width(), 3);
    EXPECT_EQ(canvas.Stride(), 5u);
    canvas.DrawBackdrop({});
    canvas.Draw(std::vector<Quad>{Fill(0, 0, 10, 10)}, [](auto) { return &WhiteTexture(); }, {});
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            EXPECT_EQ(window[y * 5 + x], x < 3 && y < 2 ? W : kUntouched) << x << "," << y;
        }
    }
    EXPECT_EQ(canvas.At(2, 1), W);
    canvas.Attach(window.data(), 9, 1, 5);
    EXPECT_EQ(canvas.Width(), 5) << "no row reaches into the next";
}

}  // namespace
}  // namespace corvane::menulook
