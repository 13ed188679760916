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
    const LookArt::Art* found = Named(art.pictures, picture);
    if (!found) return nullptr;
    return found->texture ? found->texture : &DefaultTexture();
}

const GameFont* FontOf(const LookArt& art, const std::string& font) {
    const LookArt::Font* found = Named(art.fonts, font);
    return found ? found->font : nullptr;
}

bool NeedsStandIn(const LookArt& art, const std::string& font) {
    if (art.gameFolder == false) return true;
    const LookArt::Font* found = Named(art.fonts, font);
    return found && !found->font;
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
        const LookArt::Font* found = Named(art.fonts, font);
        if (!found) {
            reading = true;
        } else if (!found->font) {
            add("font " + font + ": drawn in a stand-in font");
            add(found->problem);
        }
    }
    for (const std::string& picture : PicturesOf(look)) {
        const LookArt::Art* found = Named(art.pictures, picture);
        if (!found) {
            reading = true;
        } else {
            add(found->problem);
        }
    }
    if (reading) parts.insert(parts.begin(), "reading the game's art");
    std::string status;
    for (const std::string& part : parts) status += (status.empty() ? "" : "; ") + part;
    return status;
}

}  // namespace corvane::menulook
