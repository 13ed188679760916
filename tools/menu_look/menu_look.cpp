// menu_look FILE --font FILE.fontdat: prints the draw list of a radio menu file as the game's UI
// hands it to the engine, one call a line in the form draw_call_line.h gives, measuring texts
// with the font file given, for checking against other renderers.
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "menulook/draw_call_line.h"
#include "menulook/draw_list.h"
#include "menulook/game_font.h"
#include "menulook/menu_parse.h"
#include "menulook/refused.h"
#include "menulook/text_measure.h"

namespace {

using namespace corvane::menulook;

std::vector<std::uint8_t> ReadFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Refused(std::string(path) + " cannot be opened");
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
        for (const DrawCall& call : MakeDrawList(menu, measure)) {
            std::cout << DrawCallLine(call) << '\n';
        }
    } catch (const Refused& refused) {
        std::cerr << "menu_look: " << refused.what() << '\n';
        return 1;
    }
    return std::cout.flush() ? 0 : 1;
}
