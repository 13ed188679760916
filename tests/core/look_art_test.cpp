// What the window draws of the look's art as it comes: which texture a quad is drawn with, where
// a text needs a stand-in, and what the status line says.
#include <gtest/gtest.h>

#include "menulook/draw_list.h"
#include "menulook/look_art.h"

namespace corvane::menulook {
namespace {

Quad QuadOf(std::string picture) {
    Quad quad;
    quad.picture = std::move(picture);
    return quad;
}

LookArt ArtOf(std::optional<bool> gameFolder) {
    static const Texture read = WhiteTexture();
    static const GameFont font{};
    LookArt art;
    art.gameFolder = gameFolder;
    art.pictures = {{"gfx/read", &read, {}},
                    {"gfx/missing", nullptr, "gfx/missing: not in the game's files"},
                    {"gfx/also", nullptr, "gfx/missing: not in the game's files"}};
    art.fonts = {{"hud", &font, {}},
                 {"lcd", nullptr, "fonts/lcd.fontdat: not in the game's files"}};
    return art;
}

TEST(LookArt, DrawsWhatIsReadTheEnginesDefaultForWhatIsNotAndNothingWhileItIsRead) {
    const LookArt art = ArtOf(true);
    EXPECT_EQ(TextureOf(art, "gfx/read"), Named(art.pictures, "gfx/read")->texture);
    EXPECT_EQ(TextureOf(art, "gfx/missing"), &DefaultTexture());
    EXPECT_EQ(TextureOf(art, "gfx/still_read"), nullptr);
    EXPECT_EQ(TextureOf(art, kWhitePicture), &WhiteTexture());
    EXPECT_EQ(TextureOf(art, kDefaultPicture), &DefaultTexture());
    for (const std::optional<bool> folder : {std::optional<bool>(false), std::optional<bool>()}) {
        const LookArt outside = ArtOf(folder);
        EXPECT_EQ(TextureOf(outside, kDefaultPicture), nullptr) << "no game, no engine";
        EXPECT_EQ(TextureOf(outside, kWhitePicture), &WhiteTexture()) << "fills all the same";
    }
}

TEST(LookArt, StandsInForAFontThatIsMissingNotForOneStillRead) {
    EXPECT_FALSE(NeedsStandIn(ArtOf(true), "hud"));
    EXPECT_TRUE(NeedsStandIn(ArtOf(true), "lcd"));
    EXPECT_FALSE(NeedsStandIn(ArtOf(true), "small")) << "still being read";
    EXPECT_TRUE(NeedsStandIn(ArtOf(false), "hud")) << "no game folder";
    EXPECT_EQ(FontOf(ArtOf(true), "hud"), Named(ArtOf(true).fonts, "hud")->font);
    EXPECT_EQ(FontOf(ArtOf(true), "lcd"), nullptr);
}

TEST(LookArt, TheStatusLineSaysWhatIsNotDrawnAsTheGameDrawsItEachOnce) {
    MenuLook look;
    for (const char* picture : {"gfx/missing", "white", "gfx/read", "gfx/also", "gfx/missing"})
        look.quads.push_back(QuadOf(picture));
    const struct {
        const char* what;
        LookArt art;
        std::vector<std::string> fonts;
        std::string status;
    } cases[] = {
        {"all read", ArtOf(true), {"hud"}, "gfx/missing: not in the game's files"},
        {"a font stood in for",
         ArtOf(true),
         {"lcd", "hud"},
         "font lcd: drawn in a stand-in font; fonts/lcd.fontdat: not in the game's files; "
         "gfx/missing: not in the game's files"},
        {"a font still read",
         ArtOf(true),
         {"small"},
         "reading the game's art; gfx/missing: not in the game's files"},
        {"the game folder not yet known",
         ArtOf(std::nullopt),
         {"hud"},
         "reading the game's art; gfx/missing: not in the game's files"},
        {"no game folder", ArtOf(false), {"lcd"}, "no game folder"},
    };
    for (const auto& c : cases) EXPECT_EQ(LookStatus(c.art, c.fonts, look), c.status) << c.what;
    look.quads.push_back(QuadOf("gfx/still_read"));
    EXPECT_EQ(LookStatus(ArtOf(true), {}, look),
              "reading the game's art; gfx/missing: not in the game's files");
    EXPECT_EQ(PicturesOf(look),
              (std::vector<std::string>{"gfx/missing", "gfx/read", "gfx/also", "gfx/still_read"}));
}

}  // namespace
}  // namespace corvane::menulook
