// The system's picture decoder on the small files tests/make_look_fixtures.py writes: known
// pixels, alpha, what is no whole picture, the size limit, and the thread it runs on.
#ifdef _WIN32
#include <windows.h>
#include <gtest/gtest.h>
#include <objbase.h>

#include <cstdlib>
#include <string_view>
#include <thread>

#include "gamefiles/zip_archive.h"
#include "gamefiles/zip_entry_reader.h"
#include "memory_game_files.h"
#include "platform/picture_decoder.h"
#include "test_support.h"

namespace corvane::platform {
namespace {

std::span<const std::uint8_t> Bytes(std::string_view file) {
    return {reinterpret_cast<const std::uint8_t*>(file.data()), file.size()};
}

std::optional<DecodedPicture> Decode(std::string_view fixture, PictureFormat format) {
    const std::unique_ptr<PictureDecoder> decoder = MakeSystemPictureDecoder();
    if (!decoder) {
        ADD_FAILURE() << "no decoder";
        return std::nullopt;
    }
    return decoder->Decode(Bytes(EmbeddedFile(fixture)), format);
}

struct Rgba {
    int r, g, b, a;
};

Rgba PixelOf(const DecodedPicture& picture, int x, int y) {
    const std::uint8_t* p = &picture.rgba[static_cast<std::size_t>(y * picture.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

TEST(PictureDecoder, GivesAPngsPixelsWithTheirAlphaRowsFromTheTop) {
    const std::optional<DecodedPicture> picture = Decode("known_pixels.png", PictureFormat::Png);
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->width, 4);
    ASSERT_EQ(picture->height, 2);
    ASSERT_EQ(picture->rgba.size(), 4u * 2 * 4);
    const struct {
        int x, y;
        Rgba expected;
    } cases[] = {
        {0, 0, {255, 0, 0, 255}},     {1, 0, {0, 255, 0, 128}},   {2, 0, {0, 0, 255, 0}},
        {3, 0, {255, 255, 255, 255}}, {0, 1, {0, 0, 0, 255}},     {1, 1, {128, 128, 128, 255}},
        {2, 1, {255, 255, 0, 64}},    {3, 1, {0, 255, 255, 255}},
    };
    for (const auto& c : cases) {
        const Rgba got = PixelOf(*picture, c.x, c.y);
        EXPECT_EQ(got.r, c.expected.r) << c.x << "," << c.y;
        EXPECT_EQ(got.g, c.expected.g) << c.x << "," << c.y;
        EXPECT_EQ(got.b, c.expected.b) << c.x << "," << c.y;
        EXPECT_EQ(got.a, c.expected.a) << c.x << "," << c.y << ": straight alpha, not multiplied";
    }
}

TEST(PictureDecoder, GivesAJpegsPixelsOpaque) {
    const std::optional<DecodedPicture> picture = Decode("known_pixels.jpg", PictureFormat::Jpeg);
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->width, 16);
    ASSERT_EQ(picture->height, 16);
    // Each 8-pixel block one colour, given back within the rounding of YCbCr.
    const struct {
        int x, y;
        Rgba expected;
    } cases[] = {{2, 2, {230, 120, 30, 255}},
                 {12, 3, {30, 60, 200, 255}},
                 {3, 12, {20, 90, 40, 255}},
                 {12, 12, {200, 200, 200, 255}}};
    for (const auto& c : cases) {
        const Rgba got = PixelOf(*picture, c.x, c.y);
        EXPECT_LE(std::abs(got.r - c.expected.r), 3) << c.x << "," << c.y << ": " << got.r;
        EXPECT_LE(std::abs(got.g - c.expected.g), 3) << c.x << "," << c.y << ": " << got.g;
        EXPECT_LE(std::abs(got.b - c.expected.b), 3) << c.x << "," << c.y << ": " << got.b;
        EXPECT_EQ(got.a, 255) << c.x << "," << c.y;
    }
}

TEST(PictureDecoder, RefusesWhatIsNoWholePictureOfItsKind) {
    const std::unique_ptr<PictureDecoder> decoder = MakeSystemPictureDecoder();
    ASSERT_NE(decoder, nullptr);
    const struct {
        const char* fixture;
        PictureFormat format;
    } cases[] = {
        {"cut_short.png", PictureFormat::Png},
        {"cut_short.jpg", PictureFormat::Jpeg},
        {"not_a_picture.png", PictureFormat::Png},
        {"not_a_picture.png", PictureFormat::Jpeg},
        // The game takes a picture by its name: a JPEG named .png is none, nor the other way.
        {"known_pixels.jpg", PictureFormat::Png},
        {"known_pixels.png", PictureFormat::Jpeg},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(decoder->Decode(Bytes(EmbeddedFile(c.fixture)), c.format)) << c.fixture;
    }
    EXPECT_FALSE(decoder->Decode({}, PictureFormat::Png));
}

TEST(PictureDecoder, DecodesUpTo4096PixelsEitherWayAndNoMoreWhateverTheHeaderClaims) {
    const std::unique_ptr<PictureDecoder> decoder = MakeSystemPictureDecoder();
    ASSERT_NE(decoder, nullptr);
    const std::optional<DecodedPicture> limit =
        decoder->Decode(Bytes(EmbeddedFile("limit_4096.png")), PictureFormat::Png);
    ASSERT_TRUE(limit);
    EXPECT_EQ(limit->width, 4096);
    EXPECT_EQ(limit->height, 4096);
    const Rgba corner = PixelOf(*limit, 4095, 4095);
    EXPECT_EQ(corner.r, 10);
    EXPECT_EQ(corner.g, 20);
    EXPECT_EQ(corner.b, 30);
    EXPECT_EQ(corner.a, 255);
    for (const char* past : {"wide_4097.png", "high_4097.png", "huge_claimed.png"}) {
        EXPECT_FALSE(decoder->Decode(Bytes(EmbeddedFile(past)), PictureFormat::Png)) << past;
    }
}

// The decoding runs on a worker thread: a new thread, and one whose COM is someone else's, whose
// COM stays as it was once the decoder is gone.
TEST(PictureDecoder, DecodesOnAThreadOfItsOwnAndLeavesAThreadsComAsItWas) {
    bool decoded = false;
    std::thread([&] {
        const std::unique_ptr<PictureDecoder> decoder = MakeSystemPictureDecoder();
        decoded =
            decoder && decoder->Decode(Bytes(EmbeddedFile("known_pixels.png")), PictureFormat::Png);
    }).join();
    EXPECT_TRUE(decoded) << "on a new thread";
    HRESULT again = E_FAIL;
    decoded = false;
    std::thread([&] {
        if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return;
        {
            const std::unique_ptr<PictureDecoder> decoder = MakeSystemPictureDecoder();
            decoded = decoder &&
                      decoder->Decode(Bytes(EmbeddedFile("known_pixels.png")), PictureFormat::Png);
        }
        again = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);  // S_FALSE: still there
        if (SUCCEEDED(again)) CoUninitialize();
        CoUninitialize();
    }).join();
    EXPECT_TRUE(decoded) << "on a thread in a single-threaded apartment";
    EXPECT_EQ(again, S_FALSE) << "the thread's own COM was let go";
}

// The made-up game's art, as the game's archive reader and this decoder find it: each frame piece
// in a colour of its own, the background semi-opaque in its bottom half, and the hud font's files
// at their sizes.
TEST(PictureDecoder, ReadsTheMadeUpGamesArtFromItsArchive) {
    testing::MemoryFile archive(EmbeddedFile("look_game.pk3"));
    const std::optional<std::vector<gamefiles::ZipEntry>> entries =
        gamefiles::ReadZipDirectory(archive);
    ASSERT_TRUE(entries);
    auto read = [&](std::string_view name) {
        for (const gamefiles::ZipEntry& entry : *entries) {
            if (entry.name == name) return gamefiles::ReadZipEntry(archive, entry);
        }
        return std::optional<std::vector<std::uint8_t>>();
    };
    const std::unique_ptr<PictureDecoder> decoder = MakeSystemPictureDecoder();
    ASSERT_NE(decoder, nullptr);
    const std::pair<const char*, Rgba> frames[] = {
        {"frame_topleft", {255, 0, 0, 255}},  {"frame_top", {0, 255, 0, 255}},
        {"frame_topright", {0, 0, 255, 255}}, {"frame_bottomleft", {255, 255, 0, 255}},
        {"frame_bottom", {0, 255, 255, 255}}, {"frame_bottomright", {255, 0, 255, 255}},
        {"frame_right", {255, 128, 0, 255}},  {"frame_left", {128, 0, 255, 255}},
    };
    for (const auto& [name, colour] : frames) {
        const auto bytes = read(std::string("gfx/menus/ingame/") + name + ".png");
        ASSERT_TRUE(bytes) << name;
        const std::optional<DecodedPicture> picture = decoder->Decode(*bytes, PictureFormat::Png);
        ASSERT_TRUE(picture) << name;
        const Rgba got = PixelOf(*picture, 4, 4);
        EXPECT_TRUE(got.r == colour.r && got.g == colour.g && got.b == colour.b && got.a == 255)
            << name;
    }
    const auto background = read("gfx/menus/ingame/background.png");
    ASSERT_TRUE(background);
    const std::optional<DecodedPicture> picture = decoder->Decode(*background, PictureFormat::Png);
    ASSERT_TRUE(picture);
    EXPECT_EQ(PixelOf(*picture, 10, 10).a, 255);
    EXPECT_EQ(PixelOf(*picture, 10, 50).a, 128);
    const auto fontdat = read("fonts/hud.fontdat");
    ASSERT_TRUE(fontdat);
    EXPECT_EQ(fontdat->size(), 256u * 28 + 12) << "256 glyph records and five shorts, padded";
    const auto glyphs = read("fonts/hud.tga");
    ASSERT_TRUE(glyphs);
    EXPECT_EQ(glyphs->size(), 18u + 256 * 256 * 4);
    EXPECT_EQ((*glyphs)[2], 2) << "uncompressed true colour";
}

}  // namespace
}  // namespace corvane::platform
#endif
