// The look's art as its worker hands it over (look_worker.h), and what the window draws of it: a
// picture once it is read, the engine's default image where the game has none, a text in a
// stand-in font where its font is missing, and what the status line says.
#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "menulook/game_font.h"
#include "menulook/look.h"
#include "menulook/picture_lookup.h"

namespace corvane::menulook {

// What is ready to be drawn, as last handed over; it never changes once handed over.
struct LookArt {
    using Art = PictureArt;  // without a texture, the engine draws its default image
    struct Font {
        std::string name;                // as the menu names it
        const GameFont* font = nullptr;  // nullptr: none to draw with
        std::string problem;             // why
    };
    // By the names the quads draw and the menu names, each once; a name not here is still being
    // read.
    std::vector<Art> pictures;
    std::vector<Font> fonts;
    std::optional<bool> gameFolder;       // whether Corvane works in one; unknown until asked
    std::shared_ptr<const void> storage;  // what the pointers point into
};

// The entry of that name, or nullptr.
template <typename Entry>
const Entry* Named(const std::vector<Entry>& entries, std::string_view name) {
    const auto found = std::ranges::find(entries, name, &Entry::name);
    return found == entries.end() ? nullptr : &*found;
}

// The pictures the look's quads draw, each once in the order first drawn, but the white image
// and the engine's default.
std::vector<std::string> PicturesOf(const MenuLook& look);

// The texture a quad's picture is drawn with: the white image for fills; the art's picture; the
// engine's default image (R_FindShader's default shader) where the game folder has none that
// loads, as the engine draws it. Nullptr while it is still being read, and outside a game folder,
// where there is no game to draw the menu with.
const Texture* TextureOf(const LookArt& art, std::string_view picture);

// The font a text is drawn in: the game's, once read; nullptr while it is read or missing.
const GameFont* FontOf(const LookArt& art, const std::string& font);
// Whether texts in the font are drawn in a stand-in: its file is missing or fails a check, or
// there is no game folder; not while it is still being read.
bool NeedsStandIn(const LookArt& art, const std::string& font);

// What the status line says of the look drawn with the menu's fonts: "no game folder" alone, or
// that the art is still being read, each font drawn in a stand-in and why, and each picture's
// problem, each once, in that order.
std::string LookStatus(const LookArt& art, const std::vector<std::string>& fonts,
                       const MenuLook& look);

}  // namespace corvane::menulook
