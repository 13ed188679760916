#include "menulook/draw_call_line.h"

#include <charconv>
#include <cstdio>

namespace corvane::menulook {
namespace {

std::string Number(float value) {
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (byte < 0x20 || byte >= 0x7F) {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02X", byte);
            out += code;
        } else {
            out += c;
        }
    }
    return out + '"';
}

std::string ColourText(const Colour& c) {
    return Number(c.r) + "," + Number(c.g) + "," + Number(c.b) + "," + Number(c.a);
}

}  // namespace

std::string DrawCallLine(const DrawCall& call) {
    if (const auto* q = std::get_if<Quad>(&call)) {
        std::string line = "pic x=" + Number(q->x) + " y=" + Number(q->y) + " w=" + Number(q->w) +
                           " h=" + Number(q->h) + " shader=" + Quoted(q->picture) +
                           " color=" + ColourText(q->colour);
        if (q->s1 != 0 || q->t1 != 0 || q->s2 != 1 || q->t2 != 1) {
            line += " st=" + Number(q->s1) + "," + Number(q->t1) + "," + Number(q->s2) + "," +
                    Number(q->t2);
        }
        return line;
    }
    const auto& t = std::get<TextCall>(call);
    return "text x=" + std::to_string(t.x) + " y=" + std::to_string(t.y) +
           " scale=" + Number(t.scale) + " font=" + Quoted(t.font) +
           " color=" + ColourText(t.colour) + " text=" + Quoted(t.text);
}

}  // namespace corvane::menulook
