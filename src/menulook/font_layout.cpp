#include "menulook/font_layout.h"

#include <cmath>

#include "menulook/colour_codes.h"
#include "menulook/x86_numbers.h"

namespace corvane::menulook {
namespace {

Colour CodeColour(char code, const Colour& call) {
    Colour colour = ColourTable()[ColourIndex(code)];
    colour.a = call.a;
    return colour;
}

const Glyph& GlyphOf(const GameFont& font, char c) {
    return font.glyphs[static_cast<unsigned char>(c)];
}

}  // namespace

int TextWidth(const GameFont& font, std::string_view text, float scale) {
    float widest = 0, line = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsColourCode(text, i)) {
            ++i;
        } else if (text[i] == '\n') {
            line = 0;
        } else {
            // CFontInfo::GetLetterHorizAdvance
            int advance = GlyphOf(font, text[i]).horizAdvance;
            if (advance == 0) advance = GlyphOf(font, '.').horizAdvance;
            line += static_cast<float>(advance) * scale;
            if (line > widest) widest = line;
        }
    }
    return TruncateToInt(std::ceil(widest));
}

int TextHeight(const GameFont& font, float scale) {
    return TruncateToInt(static_cast<float>(font.pointSize) * scale);
}

std::vector<Quad> LayOutText(const GameFont& font, int x, int y, float scale, const Colour& colour,
                             std::string_view text) {
    std::vector<Quad> glyphs;
    Colour current = colour;
    const float left = static_cast<float>(x);
    float fx = left;
    // The baseline: the height less half the descender, down from the top.
    float baseline =
        static_cast<float>(y) + static_cast<float>(font.height - (font.descender >> 1)) * scale;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') {
            fx = left;
            baseline += static_cast<float>(font.pointSize) * scale;
        } else if (c == '\r') {
        } else if (c == ' ') {
            // A space advances by its own glyph, with no stand-in for an advance of 0.
            fx += static_cast<float>(GlyphOf(font, ' ').horizAdvance) * scale;
        } else if (IsColourCode(text, i)) {
            current = CodeColour(text[++i], colour);
        } else {
            const Glyph* g = &GlyphOf(font, c);
            if (g->width == 0) g = &GlyphOf(font, '.');
            const float advance = static_cast<float>(g->horizAdvance) * scale;
            Quad quad;
            quad.x = fx + static_cast<float>(g->horizOffset) * scale;
            quad.y = baseline - static_cast<float>(g->baseline) * scale;
            quad.w = static_cast<float>(g->width) * scale;
            quad.h = static_cast<float>(g->height) * scale;
            quad.s1 = g->s;
            quad.t1 = g->t;
            quad.s2 = g->s2;
            quad.t2 = g->t2;
            quad.picture = font.picture;
            quad.colour = current;
            glyphs.push_back(std::move(quad));
            fx += advance;
        }
    }
    return glyphs;
}

std::vector<TextRun> ColourRuns(const Colour& colour, std::string_view text) {
    std::vector<TextRun> runs{{0, colour, {}}};
    const auto start = [&runs](int line, const Colour& from) {
        if (runs.back().text.empty()) runs.pop_back();
        runs.push_back({line, from, {}});
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsColourCode(text, i)) {
            start(runs.back().line, CodeColour(text[++i], colour));
        } else if (text[i] == '\n') {
            start(runs.back().line + 1, runs.back().colour);
        } else if (text[i] != '\r') {
            runs.back().text += text[i];
        }
    }
    if (runs.back().text.empty()) runs.pop_back();
    return runs;
}

Colour ColourAfterText(const Colour& colour, std::string_view text) {
    Colour current = colour;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsColourCode(text, i)) current = CodeColour(text[++i], colour);
    }
    return current;
}

}  // namespace corvane::menulook
