#include "menulook/look.h"

#include <algorithm>

#include "menulook/font_layout.h"

namespace corvane::menulook {

std::vector<std::string> FontsNamed(const MenuDef& menu) {
    std::vector<std::string> names;
    for (const ItemDef& item : menu.items) {
        if (item.visible && !item.font.empty() && !item.text.empty() &&
            std::find(names.begin(), names.end(), item.font) == names.end()) {
            names.push_back(item.font);
        }
    }
    return names;
}

MenuLook LookOf(const std::vector<DrawCall>& drawList, const FontLookup& fonts) {
    MenuLook look;
    for (const DrawCall& call : drawList) {
        if (const Quad* quad = std::get_if<Quad>(&call)) {
            look.quads.push_back(*quad);
            continue;
        }
        const TextCall& text = std::get<TextCall>(call);
        if (text.font.empty()) continue;
        if (const GameFont* font = fonts ? fonts(text.font) : nullptr) {
            std::vector<Quad> glyphs =
                LayOutText(*font, text.x, text.y, text.scale, text.colour, text.text);
            look.quads.insert(look.quads.end(), std::make_move_iterator(glyphs.begin()),
                              std::make_move_iterator(glyphs.end()));
        } else {
            look.standIns.push_back({look.quads.size(), text});
        }
    }
    return look;
}

MenuLook LookOf(const MenuDef& menu, const FontLookup& fonts, const TextMeasure* standIn) {
    return LookOf(MakeDrawList(menu, FontFileMeasure(fonts, standIn)), fonts);
}

}  // namespace corvane::menulook
