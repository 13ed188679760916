// Prints the draw list of a radio menu file as the game's UI hands it to the engine, one call a
// line, measuring texts with the font file given, for checking against other renderers:
//   pic x=10 y=10 w=220 h=240 shader="gfx/menus/ingame/background.png" color=1,1,1,1
//   text x=30 y=40 scale=0.53 font="hud" color=0,0,0,1 text="^71. ^3Come get some!"
// A picture's texture corners follow as st=S1,T1,S2,T2 where they are not 0,0,1,1. Numbers are
// the shortest that read back as the same float; in quoted texts \" \\ \n and \xHH stand for a
// quote, a backslash, a line end and any other byte below 0x20 or from 0x7F up.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <variant>
#include <vector>

#include "menulook/draw_list.h"
#include "menulook/game_font.h"
#include "menulook/menu_parse.h"
#include "menulook/refused.h"
#include "menulook/text_measure.h"

namespace {

using namespace corvane::menulook;

std::string Number(float value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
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
    return out + "\"";
}

std::string ColourText(const Colour& c) {
    return Number(c.r) + "," + Number(c.g) + "," + Number(c.b) + "," + Number(c.a);
}

std::string Line(const DrawCall& call) {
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

std::vector<std::uint8_t> ReadFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Refused(std::string("cannot open ") + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 || std::string(argv[2]) != "--font") {
        std::cerr << "usage: menu_look FILE --font FILE.fontdat\n";
        return 2;
    }
    try {
        const std::vector<std::uint8_t> menuBytes = ReadFile(argv[1]);
        const MenuDef menu = ReadRadioMenu(
            std::string_view(reinterpret_cast<const char*>(menuBytes.data()), menuBytes.size()));
        GameFont font;
        try {
            font = ReadGameFont(ReadFile(argv[3]), "");
        } catch (const Refused& refused) {
            throw Refused(std::string(argv[3]) + ": " + refused.what());
        }
        // The one font given measures every text that names a font.
        const FontFileMeasure measure([&](const std::string&) { return &font; });
        for (const DrawCall& call : MakeDrawList(menu, measure)) std::cout << Line(call) << '\n';
    } catch (const Refused& refused) {
        std::cerr << "menu_look: " << refused.what() << '\n';
        return 1;
    }
    return std::cout.good() ? 0 : 1;
}
