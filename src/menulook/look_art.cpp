#include "menulook/look_art.h"

#include <algorithm>

#include "menulook/draw_list.h"

namespace corvane::menulook {

std::vector<std::string> PicturesOf(const MenuLook& look) {
    std::vector<std::string> pictures;
    for (const Quad& quad : look.quads) {
        if (quad.picture == kWhitePicture || quad.picture == kDefaultPicture) continue;
        if (std::find(pictures.begin(), pictures.end(), quad.picture) == pictures.end())
            pictures.push_back(quad.picture);
    }
    return pictures;
}

const Texture* TextureOf(const LookArt& art, std::string_view picture) {
    if (picture == kWhitePicture) return &WhiteTexture();
    if (picture == kDefaultPicture) return art.gameFolder == true ? &DefaultTexture() : nullptr;
    const auto found = art.pictures.find(picture);
    if (found == art.pictures.end()) return nullptr;
    return found->second.texture ? found->second.texture : &DefaultTexture();
}

const GameFont* FontOf(const LookArt& art, const std::string& font) {
    const auto found = art.fonts.find(font);
    return found == art.fonts.end() ? nullptr : found->second.font;
}

bool NeedsStandIn(const LookArt& art, const std::string& font) {
    if (art.gameFolder == false) return true;
    const auto found = art.fonts.find(font);
    return found != art.fonts.end() && !found->second.font;
}

std::string LookStatus(const LookArt& art, const std::vector<std::string>& fonts,
                       const MenuLook& look) {
    if (art.gameFolder == false) return "no game folder";
    bool reading = !art.gameFolder.has_value();
    std::vector<std::string> parts;
    const auto add = [&parts](const std::string& part) {
        if (!part.empty() && std::find(parts.begin(), parts.end(), part) == parts.end())
            parts.push_back(part);
    };
    for (const std::string& font : fonts) {
        const auto found = art.fonts.find(font);
        if (found == art.fonts.end()) {
            reading = true;
        } else if (!found->second.font) {
            add("font " + font + ": drawn in a stand-in font");
            add(found->second.problem);
        }
    }
    for (const std::string& picture : PicturesOf(look)) {
        const auto found = art.pictures.find(picture);
        if (found == art.pictures.end()) {
            reading = true;
        } else {
            add(found->second.problem);
        }
    }
    if (reading) parts.insert(parts.begin(), "reading the game's art");
    std::string status;
    for (const std::string& part : parts) status += (status.empty() ? "" : "; ") + part;
    return status;
}

}  // namespace corvane::menulook
