// The picture the engine draws for a shader name: the files it tries and in what order, what a
// shader script changes, which pictures it refuses, and the search path's first copy.
#include <gtest/gtest.h>

#include <set>

#include "gamefiles/name.h"
#include "memory_game_files.h"
#include "menulook/picture_lookup.h"
#include "menulook/picture_lookup_game.h"
#include "menulook/picture_lookup_names.h"

namespace corvane::menulook {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Strings = std::vector<std::string>;

// Each fixture is of one grey, which names where a picture came from.
constexpr std::uint8_t kJpg = 10, kPng = 20, kTga = 30;

void PutBigU32(Bytes& bytes, int value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<std::uint8_t>(value >> shift & 0xFF));
}

// A PNG header as the renderer's loader reads it, the grey after it for the made-up decoder.
Bytes Png(int width = 2, int height = 2, std::uint8_t colourType = 6) {
    Bytes bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    PutBigU32(bytes, width);
    PutBigU32(bytes, height);
    bytes.insert(bytes.end(), {8, colourType, 0, 0, 0, 0, 0, 0, 0, kPng});
    return bytes;
}

Bytes Jpg(int width = 2, int height = 2, std::uint8_t grey = kJpg) {
    Bytes bytes{'J', 'P', 'E', 'G'};
    PutBigU32(bytes, width);
    PutBigU32(bytes, height);
    bytes.push_back(grey);
    return bytes;
}

// The made-up decoder gets this one wrong: its picture lacks a byte.
constexpr std::uint8_t kWrongGrey = 0xEE;

Bytes Tga(int width = 2, int height = 2) {
    Bytes bytes{0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (const int side : {width, height}) {
        bytes.push_back(static_cast<std::uint8_t>(side & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(side >> 8));
    }
    bytes.insert(bytes.end(), {24, 0});
    bytes.insert(bytes.end(), std::size_t(width) * height * 3, kTga);
    return bytes;
}

const Bytes kCutTga = {0, 0, 2, 0, 0};

Bytes Cut(Bytes bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
}

// The start of a real JPEG as far as its frame header, after a segment and a fill byte: not
// enough for any decoder.
Bytes JpegFrame(int width, int height) {
    return {0xFF,
            0xD8,
            0xFF,
            0xE0,
            0,
            4,
            'J',
            'F',
            0xFF,
            0xFF,
            0xC0,
            0,
            17,
            8,
            static_cast<std::uint8_t>(height >> 8),
            static_cast<std::uint8_t>(height & 0xFF),
            static_cast<std::uint8_t>(width >> 8),
            static_cast<std::uint8_t>(width & 0xFF),
            3};
}

Bytes WithByte(Bytes bytes, std::size_t at, std::uint8_t value) {
    bytes[at] = value;
    return bytes;
}

Bytes NoHeader(Bytes png) { return WithByte(std::move(png), 15, 'X'); }  // IHDX

// JpegFrame's segments with `before` put ahead of the frame header.
Bytes JpegFrameAfter(const Bytes& before, int width, int height) {
    Bytes bytes = JpegFrame(width, height);
    bytes.insert(bytes.begin() + 8, before.begin(), before.end());
    return bytes;
}
const Bytes kUnreadable = {'?'};  // stands for a copy the search path cannot read

// Windows' decoder, made up: the sizes and grey that Png and Jpg write.
std::variant<Picture, std::string> Decode(std::span<const std::uint8_t> bytes, std::string_view) {
    std::size_t at;
    if (bytes.size() == 34 && bytes[1] == 'P') {
        at = 16;
    } else if (bytes.size() == 13 && bytes[0] == 'J') {
        at = 4;
    } else {
        return "a picture Windows cannot decode";
    }
    const auto read = [&](std::size_t i) {
        return int(bytes[i]) << 24 | int(bytes[i + 1]) << 16 | int(bytes[i + 2]) << 8 |
               bytes[i + 3];
    };
    const int width = read(at), height = read(at + 4);
    const std::size_t size = std::size_t(width) * height * 4 - (bytes.back() == kWrongGrey);
    return Picture{width, height, Bytes(size, bytes.back())};
}

using Files = std::map<std::string, Bytes>;

PictureFiles FilesOf(const Files& files, Strings* reads = nullptr) {
    return {[&files, reads](const std::string& name) {
                if (reads) reads->push_back(name);
                for (const auto& [stored, bytes] : files) {
                    if (gamefiles::FoldedName(stored) != gamefiles::FoldedName(name)) continue;
                    if (bytes == kUnreadable) return GameFile{GameFile::State::kUnreadable, {}};
                    return GameFile{GameFile::State::kRead, bytes};
                }
                return GameFile{};
            },
            Decode};
}

std::string Describe(const Texture* texture) {
    if (!texture) return "none";
    if (texture->picture.width == 1) return "white";
    if (texture->picture.width == 16 && texture->picture.rgba[0] == 255) return "default";
    const std::map<int, std::string> sources{{kJpg, "jpg"}, {kPng, "png"}, {kTga, "tga"}};
    return sources.at(texture->picture.rgba[0]) + (texture->clamp ? " clamped" : " repeated");
}

std::vector<ShaderScript> Scripts(const Strings& texts) {
    std::vector<ShaderScript> scripts;
    for (const std::string& text : texts) scripts.push_back({"s.shader", text});
    return scripts;
}

// What is drawn for the name, or "none: why".
std::string Drawn(const Files& files, const Strings& scripts, const std::string& name) {
    const PictureLibrary library(PlanShaders(ShaderScripts(Scripts(scripts)), {name}),
                                 FilesOf(files));
    const Texture* texture = library.Find(name);
    if (texture) return Describe(texture);
    return library.Problems().empty() ? "none" : "none: " + library.Problems()[0];
}

struct Looking {
    const char* what;
    Files files;
    Strings scripts;
    std::string name;
    std::string drawn;
};

TEST(PictureLookup, FindsAsTheRendererFinds) {
    const std::string name63 = "gfx/" + std::string(59, 'n'), name64 = name63 + "n";
    const Looking cases[] = {
        {"the menu's extension left for .jpg first",
         {{"gfx/a.jpg", Jpg()}, {"gfx/a.png", Png()}, {"gfx/a.tga", Tga()}},
         {},
         "gfx/a.png",
         "jpg clamped"},
        {".png next", {{"gfx/a.png", Png()}, {"gfx/a.tga", Tga()}}, {}, "gfx/a", "png clamped"},
        {".tga last", {{"gfx/a.tga", Tga()}}, {}, "gfx/a", "tga clamped"},
        {"names without case", {{"GFX/A.TGA", Tga()}}, {}, "Gfx/a", "tga clamped"},
        {"a JPEG Windows cannot decode lets the next be tried",
         {{"gfx/a.jpg", {1, 2, 3}}, {"gfx/a.png", Png()}},
         {},
         "gfx/a",
         "png clamped"},
        {"a PNG neither RGB nor RGBA too",
         {{"gfx/a.png", Png(2, 2, 3)}, {"gfx/a.tga", Tga()}},
         {},
         "gfx/a",
         "tga clamped"},
        {"a PNG not in powers of two too",
         {{"gfx/a.png", Png(3, 2)}, {"gfx/a.tga", Tga()}},
         {},
         "gfx/a",
         "tga clamped"},
        {"a file named .png that is too short for one",
         {{"gfx/a.png", {1, 2, 3}}, {"gfx/a.tga", Tga()}},
         {},
         "gfx/a",
         "tga clamped"},
        {"a PNG without its header",
         {{"gfx/a.png", NoHeader(Png())}, {"gfx/a.tga", Tga()}},
         {},
         "gfx/a",
         "tga clamped"},
        {"a PNG without its signature",
         {{"gfx/a.png", WithByte(Png(), 0, 0)}, {"gfx/a.tga", Tga()}},
         {},
         "gfx/a",
         "tga clamped"},
        {"a PNG not in powers of two down",
         {{"gfx/a.png", Png(2, 6)}, {"gfx/a.tga", Tga()}},
         {},
         "gfx/a",
         "tga clamped"},
        {"a PNG cut a byte short of its header's colour type",
         {{"gfx/a.png", Cut(Png(), 28)}},
         {},
         "gfx/a",
         "none: gfx/a.png: not a PNG"},
        {"...and one with it, left to Windows",
         {{"gfx/a.png", Cut(Png(), 29)}},
         {},
         "gfx/a",
         "none: gfx/a.png: a picture Windows cannot decode"},
        {"...its reason told where nothing follows",
         {{"gfx/a.png", Png(2, 2, 3)}},
         {},
         "gfx/a",
         "none: gfx/a.png: a PNG neither RGB nor RGBA"},
        {"a JPEG not in powers of two is refused",
         {{"gfx/a.jpg", Jpg(3, 2)}, {"gfx/a.png", Png()}},
         {},
         "gfx/a",
         "none: gfx/a.jpg: not a power of two in size (3 x 2)"},
        {"a TGA not in powers of two",
         {{"gfx/a.tga", Tga(2, 6)}},
         {},
         "gfx/a",
         "none: gfx/a.tga: not a power of two in size (2 x 6)"},
        {"larger than 4096 from Windows",
         {{"gfx/a.jpg", Jpg(8192, 1)}},
         {},
         "gfx/a",
         "none: gfx/a.jpg: larger than 4096 x 4096"},
        {"a PNG claiming more than 4096, whatever else there is",
         {{"gfx/a.png", Png(8192, 8192)}, {"gfx/a.tga", Tga()}},
         {},
         "gfx/a",
         "none: gfx/a.png: larger than 4096 x 4096"},
        {"a JPEG's frame claiming more than 4096",
         {{"gfx/a.jpg", JpegFrame(4097, 16)}, {"gfx/a.tga", Tga()}},
         {},
         "gfx/a",
         "none: gfx/a.jpg: larger than 4096 x 4096"},
        {"...or higher",
         {{"gfx/a.jpg", JpegFrame(16, 4097)}},
         {},
         "gfx/a",
         "none: gfx/a.jpg: larger than 4096 x 4096"},
        {"a JPEG's frame read past a marker without a segment",
         {{"gfx/a.jpg", JpegFrameAfter({0xFF, 0xD0}, 8192, 8192)}},
         {},
         "gfx/a",
         "none: gfx/a.jpg: larger than 4096 x 4096"},
        {"...and past a Huffman table, which is no frame",
         {{"gfx/a.jpg", JpegFrameAfter({0xFF, 0xC4, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0}, 8192, 8192)}},
         {},
         "gfx/a",
         "none: gfx/a.jpg: larger than 4096 x 4096"},
        {"no frame is read after the scan starts",
         {{"gfx/a.jpg", JpegFrameAfter({0xFF, 0xDA, 0, 2}, 8192, 8192)}},
         {},
         "gfx/a",
         "none: gfx/a.jpg: a picture Windows cannot decode"},
        {"...nor after a byte that starts no marker",
         {{"gfx/a.jpg", JpegFrameAfter({0}, 8192, 8192)}},
         {},
         "gfx/a",
         "none: gfx/a.jpg: a picture Windows cannot decode"},
        {"...nor without the JPEG's start",
         {{"gfx/a.jpg", WithByte(JpegFrame(8192, 8192), 1, 0)}},
         {},
         "gfx/a",
         "none: gfx/a.jpg: a picture Windows cannot decode"},
        {"a JPEG cut within a segment's length",
         {{"gfx/a.jpg", Cut(JpegFrame(8192, 8192), 5)}},
         {},
         "gfx/a",
         "none: gfx/a.jpg: a picture Windows cannot decode"},
        {"a JPEG cut within its frame header",
         {{"gfx/a.jpg", Cut(JpegFrame(8192, 8192), 16)}},
         {},
         "gfx/a",
         "none: gfx/a.jpg: a picture Windows cannot decode"},
        {"...but not one of 4096, which is decoded",
         {{"gfx/a.jpg", JpegFrame(4096, 4096)}, {"gfx/a.tga", Tga()}},
         {},
         "gfx/a",
         "tga clamped"},
        {"a damaged TGA", {{"gfx/a.tga", kCutTga}}, {}, "gfx/a", "none: gfx/a.tga: cut short"},
        {"a picture Windows decodes as empty",
         {{"gfx/a.jpg", Jpg(0, 0)}},
         {},
         "gfx/a",
         "none: gfx/a.jpg: a picture Windows cannot decode"},
        {"a picture Windows decodes wrongly",
         {{"gfx/a.jpg", Jpg(2, 2, kWrongGrey)}},
         {},
         "gfx/a",
         "none: gfx/a.jpg: a picture Windows cannot decode"},
        {"an unreadable copy",
         {{"gfx/a.jpg", kUnreadable}, {"gfx/a.png", Png()}},
         {},
         "gfx/a",
         "none: gfx/a.jpg: unreadable"},
        {"no copy", {}, {}, "gfx/a.png", "none: gfx/a: not in the game's files"},
        {"a script's map repeats",
         {{"gfx/b.tga", Tga()}},
         {"x { { map gfx/b.tga } }"},
         "x",
         "tga repeated"},
        {"a map's own extension left for .jpg first, as a name's",
         {{"gfx/b.jpg", Jpg()}, {"gfx/b.tga", Tga()}},
         {"x { { map gfx/b.tga } }"},
         "x",
         "jpg repeated"},
        {"...so that a damaged TGA after it is never read",
         {{"gfx/b.tga", kCutTga}, {"gfx/b.jpg", Jpg()}},
         {"x { { map gfx/b.tga } }"},
         "x",
         "jpg repeated"},
        {"clampmap clamps",
         {{"gfx/b.png", Png()}},
         {"x { { clampmap gfx/b } }"},
         "x",
         "png clamped"},
        {"a script overrides the picture of its name",
         {{"gfx/a.jpg", Jpg()}, {"gfx/b.tga", Tga()}},
         {"GFX/A { { map gfx/b } }"},
         "gfx/a.png",
         "tga repeated"},
        {"$whiteimage", {}, {"x { { map $whiteimage } }"}, "x", "white"},
        {"the renderer's own images", {}, {"x { { map *default } }"}, "x", "default"},
        {"a script that does not load",
         {},
         {"x { }"},
         "x",
         "none: x: its shader script does not load"},
        {"every stage's image must be found",
         {{"gfx/b.tga", Tga()}},
         {"x { { map gfx/b } { map gfx/c } }"},
         "x",
         "none: gfx/c: not in the game's files"},
        {"a first stage without an image",
         {},
         {"x { { videoMap v.roq } }"},
         "x",
         "none: x: its shader's first stage draws no image"},
        {"white is the white image", {}, {}, "white", "white"},
        {"...with any extension and case", {}, {}, "WHITE.tga", "white"},
        {"a name of 63", {{name63 + ".tga", Tga()}}, {}, name63, "tga clamped"},
        {"a name of 64",
         {{name64 + ".tga", Tga()}},
         {},
         name64,
         "none: " + name64 + ": a name longer than 63 characters"},
        {"an image name of 64",
         {{name64 + ".tga", Tga()}},
         {"x { { map " + name64 + " } }"},
         "x",
         "none: " + name64 + ": a name longer than 63 characters"},
        {"no name", {}, {}, "", "none: a picture without a name"},
    };
    for (const Looking& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Drawn(c.files, c.scripts, c.name), c.drawn);
    }
}

TEST(PictureLookup, KeepsEachImageAsFirstLoaded) {
    // The script loads gfx/a.jpg repeated; gfx/a, without a script, takes that image as it is,
    // though it would load it clamped.
    const Files files{{"gfx/a.jpg", Jpg()}, {"gfx/a.tga", Tga()}};
    Strings reads;
    const PictureLibrary library(
        PlanShaders(ShaderScripts(Scripts({"x { { map gfx/a.tga } }"})), {"x", "gfx/a", "x"}),
        FilesOf(files, &reads));
    EXPECT_EQ(Describe(library.Find("gfx/a")), "jpg repeated");
    EXPECT_EQ(library.Find("x"), library.Find("gfx/a"));
    EXPECT_EQ(reads, Strings{"gfx/a.jpg"});
    EXPECT_EQ(library.Find("unplanned"), nullptr);
}

TEST(PictureLookup, LooksForANamePlannedTwiceOnce) {
    const Files none;
    Strings reads;
    const PictureLibrary library(PlanShaders(ShaderScripts(), {"gfx/a", "gfx/a"}),
                                 FilesOf(none, &reads));
    EXPECT_EQ(reads, (Strings{"gfx/a.jpg", "gfx/a.png", "gfx/a.tga"}));
    EXPECT_EQ(library.Problems(), Strings{"gfx/a: not in the game's files"});
}

TEST(PictureLookup, KeepsPicturesUpToItsBudget) {
    const Files files{{"a.tga", Tga()}, {"b.tga", Tga()}};  // 16 bytes decoded each
    const auto plans = PlanShaders(ShaderScripts(), {"a", "b"});
    const PictureLibrary enough(plans, FilesOf(files), 32);
    EXPECT_NE(enough.Find("b"), nullptr);
    const PictureLibrary short1(plans, FilesOf(files), 31);
    EXPECT_NE(short1.Find("a"), nullptr);
    EXPECT_EQ(short1.Find("b"), nullptr);
    EXPECT_EQ(short1.Problems(), Strings{"b.tga: past the memory kept for the menu's pictures"});
}

// One picture of 4,096 by 4,096 takes all of the 64 MiB the library keeps.
TEST(PictureLookup, KeepsOneOfTheLargestPicturesAndNothingBeyond) {
    const Files files{{"a.jpg", Jpg(4096, 4096)}, {"b.tga", Tga(2, 2)}};
    const PictureLibrary library(PlanShaders(ShaderScripts(), {"a", "b"}), FilesOf(files));
    EXPECT_NE(library.Find("a"), nullptr);
    EXPECT_EQ(library.Find("b"), nullptr);
    EXPECT_EQ(library.Problems(), Strings{"b.tga: past the memory kept for the menu's pictures"});
}

struct Naming {
    std::string name, shader, key;
    Strings candidates;
};

TEST(PictureLookup, NamesFilesAsTheRendererNamesThem) {
    const Naming cases[] = {
        {"gfx/a", "gfx/a", "gfx/a", {"gfx/a.jpg", "gfx/a.png", "gfx/a.tga"}},
        {"gfx/a.tga", "gfx/a", "gfx/a", {"gfx/a.jpg", "gfx/a.png", "gfx/a.tga"}},
        {"Gfx\\A.PNG", "Gfx\\A", "gfx/a", {"Gfx\\A.jpg", "Gfx\\A.png", "Gfx\\A.tga"}},
        {"gfx/a.bmp", "gfx/a", "gfx/a", {"gfx/a.jpg", "gfx/a.png", "gfx/a.tga"}},
        {"gfx/a.b.png", "gfx/a", "gfx/a", {"gfx/a.jpg", "gfx/a.png", "gfx/a.tga"}},
        {"gfx/menus.v2/a",
         "gfx/menus",
         "gfx/menus",
         {"gfx/menus.jpg", "gfx/menus.png", "gfx/menus.tga"}},
        {std::string(70, 'k'),
         std::string(70, 'k'),
         std::string(63, 'k'),
         {std::string(70, 'k') + ".jpg", std::string(70, 'k') + ".png",
          std::string(70, 'k') + ".tga"}},
    };
    for (const Naming& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ShaderNameOf(c.name), c.shader);
        EXPECT_EQ(ImageKeyOf(c.name), c.key);
        EXPECT_EQ(PictureFileCandidates(c.name), c.candidates);
    }
}

TEST(PictureLookup, ListsTheFilesItMayRead) {
    const ShaderScripts scripts(Scripts({"x { { map gfx/B.tga } { map *white } } y { }"}));
    const auto plans =
        PlanShaders(scripts, {"gfx/a.png", "x", "y", "white", std::string(64, 'l'), "gfx/a"});
    EXPECT_EQ(FilesOfPlans(plans), (Strings{"gfx/a.jpg", "gfx/a.png", "gfx/a.tga", "gfx/b.jpg",
                                            "gfx/b.png", "gfx/b.tga"}));
}

TEST(PictureLookup, OffersTheRenderersOwnImages) {
    const Texture& white = WhiteTexture();
    EXPECT_EQ(white.picture.width, 1);
    EXPECT_EQ(white.picture.rgba, (Bytes{255, 255, 255, 255}));
    const Texture& fallback = DefaultTexture();
    ASSERT_EQ(fallback.picture.width, 16);
    ASSERT_EQ(fallback.picture.height, 16);
    EXPECT_FALSE(fallback.clamp);
    const auto pixel = [&](int x, int y) {
        const auto* p = &fallback.picture.rgba[(y * 16 + x) * 4];
        return Bytes(p, p + 4);
    };
    for (const auto& [x, y] : {std::pair{0, 0}, {15, 0}, {0, 15}, {15, 15}, {7, 0}, {0, 9}})
        EXPECT_EQ(pixel(x, y), (Bytes{255, 255, 255, 255}));
    for (const auto& [x, y] : {std::pair{1, 1}, {14, 14}, {7, 8}})
        EXPECT_EQ(pixel(x, y), (Bytes{32, 32, 32, 32}));
}

std::string AsText(const Bytes& bytes) { return {bytes.begin(), bytes.end()}; }

// The game's folder in memory: only the first copy in the search path counts, for the scripts as
// for the pictures.
TEST(PictureLookup, ReadsTheFirstCopyInTheSearchPath) {
    testing::MemoryGameFiles game;
    game.Put("base\\mp\\zz.pk3",
             testing::MakeZip({{"shaders/menus.shader", "x { { map gfx/b } }", true, {}, {}},
                               {"gfx/b.tga", AsText(Tga()), true, {}, {}}}));
    game.Put("base\\mp\\shaders\\late.shader", "x { { map gfx/c } }");
    game.Put("base\\mp\\gfx\\a.tga", AsText(kCutTga));
    game.Put("base\\gfx\\a.tga", AsText(Tga()));
    game.Put("base\\pak0.pk3", testing::MakeZip({{"gfx/c.png", AsText(Png()), false, {}, {}}}));

    gamefiles::GameIndex index(game);
    const Strings names{"x", "gfx/a", "gfx/b"};
    const auto files = std::make_shared<LookFiles>([&] { return MenuNames{names, {}}; });
    ASSERT_TRUE(index.Build(files));
    const std::optional<ShaderScripts> scripts = ReadShaderScripts(index, *files);
    ASSERT_TRUE(scripts);
    // The later script names gfx/c, which the pass did not know of: found all the same.
    const auto library = LoadPictures(index, *files, *scripts, names, Decode);
    ASSERT_TRUE(library);
    EXPECT_EQ(Describe(library->Find("x")), "png repeated");  // the later script
    EXPECT_EQ(Describe(library->Find("gfx/b")), "tga clamped");
    EXPECT_EQ(library->Find("gfx/a"), nullptr);  // its first copy is damaged
    EXPECT_EQ(library->Problems(), Strings{"gfx/a.tga: cut short"});
    EXPECT_EQ(ReadFirstCopy(index.path(), "gfx/b.tga", 29).state, GameFile::State::kUnreadable);
    EXPECT_EQ(ReadFirstCopy(index.path(), "gfx/b.tga", 30).state, GameFile::State::kRead);

    EXPECT_FALSE(ReadShaderScripts(index, *files, [] { return true; }));
    EXPECT_FALSE(LoadPictures(index, *files, *scripts, {"x"}, Decode, [] { return true; }));
}

}  // namespace
}  // namespace corvane::menulook
