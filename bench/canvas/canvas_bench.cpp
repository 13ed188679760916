// The canvas redrawing the whole radio menu, as the window does on every change: the backdrop,
// the background picture and its frame, the title's fill and border, ten buttons' fills and
// about 200 glyphs, at 2 and 3 times the game's size.
//   canvas_bench [benchmark flags]
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "menulook/canvas.h"

namespace {

using corvane::menulook::Canvas;
using corvane::menulook::CanvasTransform;
using corvane::menulook::Colour;
using corvane::menulook::Picture;
using corvane::menulook::Quad;
using corvane::menulook::Texture;

// A picture of made-up art: a pattern with some alpha, so no sample is trivial.
Texture Art(int width, int height, bool clamp) {
    Picture picture{width, height, std::vector<std::uint8_t>(std::size_t(width) * height * 4)};
    for (std::size_t i = 0; i < picture.rgba.size(); ++i)
        picture.rgba[i] = static_cast<std::uint8_t>((i * 37 + i / 4 * 11) & 0xFF);
    return {std::move(picture), clamp};
}

struct Menu {
    Texture background = Art(256, 256, true);
    Texture corner = Art(8, 8, true);
    Texture edge = Art(256, 8, true);
    Texture side = Art(8, 256, true);
    Texture font = Art(256, 256, true);
    std::vector<Quad> quads;

    Menu() {
        const Colour white{1, 1, 1, 1}, black{0, 0, 0, 1}, dim{0, 0, 0, 0.25f};
        const auto picture = [&](float x, float y, float w, float h, const char* name) {
            quads.push_back({x, y, w, h, 0, 0, 1, 1, name, white});
        };
        const auto fill = [&](float x, float y, float w, float h, Colour colour) {
            quads.push_back({x, y, w, h, 0, 0, 1, 1, "white", colour});
        };
        picture(10, 10, 220, 240, "background");
        picture(4, 5, 8, 8, "corner");
        picture(10, 5, 220, 8, "edge");
        picture(230, 5, 8, 8, "corner");
        picture(4, 245, 8, 8, "corner");
        picture(10, 245, 220, 8, "edge");
        picture(230, 245, 8, 8, "corner");
        picture(230, 10, 8, 235, "side");
        picture(4, 10, 8, 235, "side");
        fill(10, 10, 218, 30, dim);
        for (const auto& [x, y, w, h] : {std::array{10.f, 10.f, 218.f, 1.f},
                                         {10.f, 39.f, 218.f, 1.f},
                                         {10.f, 10.f, 1.f, 30.f},
                                         {227.f, 10.f, 1.f, 30.f}})
            fill(x, y, w, h, black);
        for (float button = 0; button < 10; ++button)
            fill(20, 50 + button * 19, 200, 16, {1, 1, 1, 0.1f});
        // Glyphs of about 7 by 11 units, each from a 16 by 24 texel cell of the font.
        for (int glyph = 0; glyph < 200; ++glyph) {
            const auto at = [glyph](int every, int of) {
                return static_cast<float>(glyph / every % of);
            };
            const float x = 24 + at(1, 20) * 9.5f, y = 52 + at(20, 10) * 19;
            const float s = at(1, 16) / 16, t = at(16, 10) / 10;
            quads.push_back({x, y, 7, 11, s, t, s + 1 / 16.f, t + 24 / 256.f, "font", white});
        }
    }

    const Texture* Find(std::string_view name) const {
        if (name == "background") return &background;
        if (name == "corner") return &corner;
        if (name == "edge") return &edge;
        if (name == "side") return &side;
        if (name == "font") return &font;
        return &corvane::menulook::WhiteTexture();
    }
};

// The part of the screen the menu covers, 244 by 260 units, at the scale.
void DrawMenu(benchmark::State& state) {
    const double scale = static_cast<double>(state.range(0));
    const Menu menu;
    Canvas canvas(static_cast<int>(244 * scale), static_cast<int>(260 * scale));
    const CanvasTransform transform{0, 0, scale, scale};
    const auto lookup = [&menu](std::string_view name) { return menu.Find(name); };
    for (auto _ : state) {
        canvas.DrawBackdrop(transform);
        canvas.Draw(menu.quads, lookup, transform);
        benchmark::DoNotOptimize(canvas.Pixels());
        benchmark::ClobberMemory();
    }
    state.counters["pixels"] = canvas.Width() * canvas.Height();
    state.counters["quads"] = static_cast<double>(menu.quads.size());
}

}  // namespace

BENCHMARK(DrawMenu)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
