// Feeds any bytes to the menu language's reader and, where it takes them, paints the radio menu
// in a font of known widths and lays it out in quads; checks the bounds the game's limits set.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "menulook/draw_list.h"
#include "menulook/look.h"
#include "menulook/menu_parse.h"
#include "menulook/refused.h"
#include "menulook/script_tokens.h"

namespace {

using namespace corvane::menulook;

void Check(bool condition) {
    if (!condition) std::abort();
}

const GameFont& Font() {
    static const GameFont font = [] {
        GameFont f;
        for (Glyph& g : f.glyphs) g = {10, 16, 12, 1, 13, 0, 0, 1, 1};
        f.pointSize = 16;
        f.height = 18;
        f.descender = 4;
        f.picture = "fonts/hud";
        return f;
    }();
    return font;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    MenuDef menu;
    try {
        Check(ReadMenuFile(file).size() <= kMaxMenus);
        menu = ReadRadioMenu(file);
    } catch (const Refused& refused) {
        Check(*refused.what() != '\0');
        return 0;
    }
    Check(menu.items.size() <= kMaxMenuItems);
    const FontLookup fonts = [](const std::string& name) {
        return name.size() % 2 ? &Font() : nullptr;  // some fonts missing
    };
    const std::vector<DrawCall> calls = MakeDrawList(menu, FontFileMeasure(fonts));
    // At most a fill and four lines and a text an item, and the full-screen picture.
    Check(calls.size() <= 1 + 6 * menu.items.size());
    std::size_t letters = 0, texts = 0;
    for (const DrawCall& call : calls) {
        if (const auto* text = std::get_if<TextCall>(&call)) {
            Check(!text->text.empty() && text->text.size() < kMaxToken);
            letters += text->text.size();
            ++texts;
        }
    }
    const MenuLook look = LookOf(calls, fonts);
    Check(look.quads.size() <= calls.size() - texts + letters);
    Check(look.standIns.size() <= texts);
    for (const StandInText& standIn : look.standIns) Check(standIn.before <= look.quads.size());
    return 0;
}
