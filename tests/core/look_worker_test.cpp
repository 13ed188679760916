// The hand-over between the look window and the art's own thread: the window never waits, the
// latest request wins between two steps, what was read stays read, Stop ends the work, and
// whatever cannot be had is named.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "game_font_bytes.h"
#include "memory_game_files.h"
#include "menufile/menu_writer.h"
#include "menulook/look_worker.h"
#include "menulook/menu_parse.h"
#include "menulook/tga.h"
#include "platform/code_page.h"
#include "test_support.h"

namespace corvane::menulook {
namespace {

using corvane::testing::GatedGameFiles;
using corvane::testing::MakeZip;
using corvane::testing::MemoryGameFiles;
using Strings = std::vector<std::string>;

// The art's entry of that name, thrown for where there is none.
template <typename Entry>
const Entry& At(const std::vector<Entry>& entries, std::string_view name) {
    if (const Entry* found = Named(entries, name)) return *found;
    throw std::out_of_range("no art named " + std::string(name));
}

corvane::testing::ZipItem Item(std::string name, std::string bytes) {
    return {std::move(name), std::move(bytes), true, {}, {}};
}

std::string Tga(char grey) {
    std::string bytes{0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2, 0, 24, 0};
    return bytes + std::string(12, grey);
}

std::string FontFile() {
    const std::vector<std::uint8_t> bytes = testing::FontFileBytes(testing::MonoFont());
    return {bytes.begin(), bytes.end()};
}

// What the game index's pass is told to find for Corvane's own menu is what the window asks
// for: the pictures the menu draws, but the white and default ones, and its font with its
// picture, each once.
TEST(LookRequest, AsksForWhatThePassWasToldOf) {
    const std::string file = FormatMenuFile(
        corvane::testing::SingleMenu(VoiceSet::Standard, {{1, 0}}, false), platform::kWindows1252);
    const MenuNames names = NamesOf(file);
    Strings pictures{"gfx/menus/ingame/background.png"};
    for (const char* piece :
         {"topleft", "top", "topright", "bottomleft", "bottom", "bottomright", "right", "left"})
        pictures.push_back("gfx/menus/ingame/frame_" + std::string(piece) + ".png");
    pictures.push_back("fonts/hud");
    EXPECT_EQ(names.pictures, pictures);
    EXPECT_EQ(names.fonts, Strings{"hud"});
    const MenuDef menu = ReadRadioMenu(file);
    const LookWorker::Request request = RequestOf(FontsNamed(menu), LookOf(menu, {}, nullptr));
    EXPECT_EQ(request.pictures, pictures);
    EXPECT_EQ(request.fonts, Strings{"hud"});
}

class LookWorkerTest : public ::testing::Test, public LookWorker::Hands {
protected:
    LookWorkerTest() {
        files.Put("base\\pak0.pk3",
                  MakeZip({Item("gfx/a.jpg", "ok\x01"), Item("gfx/b.jpg", "ok\x02"),
                           Item("gfx/throws.jpg", "ok\x03"), Item("gfx/bad.jpg", "not a picture"),
                           Item("gfx/t.tga", Tga(7)), Item("fonts/hud.fontdat", FontFile()),
                           Item("fonts/hud.tga", Tga(9))}));
    }
    ~LookWorkerTest() override {
        if (thread.joinable()) {
            worker.Stop();
            gate.Release();
            thread.join();
        }
    }

    void Ready() override {
        const std::lock_guard lock(mutex);
        ++readies;
        told.notify_all();
    }
    // Made up: "ok" and a grey decode to 2 by 2 pixels of it; each decode is counted.
    std::variant<Picture, std::string> Decode(std::span<const std::uint8_t> bytes,
                                              std::string_view file) {
        const std::lock_guard lock(mutex);
        decoded.emplace_back(file);
        if (file == "gfx/throws.jpg") throw std::bad_alloc();
        if (bytes.size() != 3 || bytes[0] != 'o') return "a picture Windows cannot decode";
        return Picture{2, 2, std::vector<std::uint8_t>(16, bytes[2])};
    }

    void Start() {
        thread = std::thread(
            [this] { worker.Run([this](auto bytes, auto file) { return Decode(bytes, file); }); });
    }
    // The art once it holds every picture and font named.
    std::shared_ptr<const LookArt> AwaitArt(const Strings& pictures, const Strings& fonts = {}) {
        std::unique_lock lock(mutex);
        std::shared_ptr<const LookArt> art;
        const bool done = told.wait_for(lock, std::chrono::seconds(10), [&] {
            art = worker.Art();
            return std::all_of(pictures.begin(), pictures.end(),
                               [&](auto& name) { return Named(art->pictures, name) != nullptr; }) &&
                   std::all_of(fonts.begin(), fonts.end(),
                               [&](auto& name) { return Named(art->fonts, name) != nullptr; });
        });
        EXPECT_TRUE(done) << "the art never came";
        return art;
    }
    static int GreyOf(const LookArt& art, const std::string& name) {
        const LookArt::Art& picture = At(art.pictures, name);
        return picture.texture ? picture.texture->picture.rgba[0] : -1;
    }

    MemoryGameFiles files;
    std::atomic<bool> holding{false};
    GatedGameFiles gate{files, [this](const std::string&) { return holding.load(); }};
    gamefiles::GameIndex index{gate};
    std::shared_ptr<LookFiles> look = std::make_shared<LookFiles>([] {
        return MenuNames{{"gfx/a", "gfx/b", "gfx/bad", "gfx/t", "gfx/throws", "fonts/hud"},
                         {"hud"}};
    });
    LookWorker worker{index, look, [] { return true; }, *this};
    std::mutex mutex;
    std::condition_variable told;
    int readies = 0;
    Strings decoded;  // on the worker's thread, seen after a hand-over
    std::thread thread;
};

TEST_F(LookWorkerTest, HandsOverTheArtAndNamesWhatCannotBeDecoded) {
    Start();
    EXPECT_TRUE(worker.Art()->pictures.empty()) << "nothing before the work is done";
    worker.Ask({{"gfx/a", "gfx/bad", "gfx/t", "gfx/none"}, {"hud"}});
    const auto art = AwaitArt({"gfx/a", "gfx/bad", "gfx/t", "gfx/none", "fonts/hud"}, {"hud"});
    EXPECT_EQ(art->gameFolder, true);
    EXPECT_EQ(GreyOf(*art, "gfx/a"), 1);
    EXPECT_EQ(GreyOf(*art, "gfx/t"), 7) << "a TGA is the look's own to decode";
    EXPECT_EQ(GreyOf(*art, "fonts/hud"), 9) << "the font's picture comes with it";
    EXPECT_EQ(At(art->pictures, "gfx/bad").problem, "gfx/bad.jpg: a picture Windows cannot decode");
    EXPECT_EQ(At(art->pictures, "gfx/none").problem, "gfx/none: not in the game's files");
    ASSERT_NE(At(art->fonts, "hud").font, nullptr);
    EXPECT_EQ(At(art->fonts, "hud").font->pointSize, 16);
}

// A request made while the index is built replaces the one before it, which is given up at its
// next step; what an earlier request read is not read again.
TEST_F(LookWorkerTest, TheLatestRequestWins) {
    holding = true;
    Start();
    worker.Ask({{"gfx/a"}, {}});
    ASSERT_TRUE(gate.AwaitHeld());
    worker.Ask({{"gfx/b"}, {}});
    holding = false;
    gate.Release();
    auto art = AwaitArt({"gfx/b"});
    EXPECT_EQ(GreyOf(*art, "gfx/b"), 2);
    EXPECT_FALSE(Named(art->pictures, "gfx/a")) << "the earlier request was given up";
    worker.Ask({{"gfx/a", "gfx/b"}, {}});
    art = AwaitArt({"gfx/a", "gfx/b"});
    const std::lock_guard lock(mutex);
    EXPECT_EQ(decoded, (Strings{"gfx/b.jpg", "gfx/a.jpg"}));
}

// Memory that runs out while a picture is made loses what is left of the request, and says so;
// the worker goes on with the next.
TEST_F(LookWorkerTest, WhatCouldNotBeHadIsNamedAndTheWorkGoesOn) {
    Start();
    worker.Ask({{"gfx/throws", "gfx/a"}, {}});
    auto art = AwaitArt({"gfx/throws", "gfx/a"});
    EXPECT_EQ(At(art->pictures, "gfx/throws").problem, "gfx/throws: could not be read");
    EXPECT_EQ(At(art->pictures, "gfx/a").problem, "gfx/a: could not be read");
    worker.Ask({{"gfx/b"}, {}});
    art = AwaitArt({"gfx/b"});
    EXPECT_EQ(GreyOf(*art, "gfx/b"), 2);
}

// A picture read before is neither read nor named again, a font's picture asked for twice comes
// once, and what could not be had is tried again at the next request that names it.
TEST_F(LookWorkerTest, NamesEachPictureOnceAndTriesWhatCouldNotBeHadAgain) {
    const auto count = [](const auto& entries, std::string_view name) {
        return std::count_if(entries.begin(), entries.end(),
                             [&](const auto& entry) { return entry.name == name; });
    };
    Start();
    worker.Ask({{"gfx/b", "fonts/hud"}, {"hud"}});
    auto art = AwaitArt({"gfx/b", "fonts/hud"}, {"hud"});
    worker.Ask({{"gfx/b", "gfx/throws", "gfx/a"}, {"hud"}});
    art = AwaitArt({"gfx/throws", "gfx/a"});  // named once the request is done
    EXPECT_EQ(count(art->pictures, "fonts/hud"), 1);
    EXPECT_EQ(GreyOf(*art, "gfx/b"), 2) << "read before, so not lost";
    EXPECT_EQ(At(art->pictures, "gfx/a").problem, "gfx/a: could not be read");
    EXPECT_EQ(count(art->fonts, "hud"), 1);
    worker.Ask({{"gfx/throws", "gfx/none"}, {}});
    art = AwaitArt({"gfx/none"});
    EXPECT_EQ(count(art->pictures, "gfx/throws"), 1);
    worker.Ask({{"gfx/a", "gfx/b", "gfx/t"}, {}});
    art = AwaitArt({"gfx/t"});
    EXPECT_EQ(GreyOf(*art, "gfx/a"), 1);
    EXPECT_EQ(count(art->pictures, "gfx/a"), 1);
    EXPECT_EQ(count(art->pictures, "gfx/b"), 1);
}

// A picture whose reading Stop cuts short is not handed over as it was left.
TEST_F(LookWorkerTest, StopLeavesAPictureItCutUnnamed) {
    Start();
    worker.Ask({{"gfx/a"}, {}});
    AwaitArt({"gfx/a"});
    holding = true;
    worker.Ask({{"gfx/b"}, {}});
    ASSERT_TRUE(gate.AwaitHeld());
    worker.Stop();
    gate.Release();
    thread.join();
    EXPECT_FALSE(Named(worker.Art()->pictures, "gfx/b"));
}

TEST_F(LookWorkerTest, StopEndsTheWorkAtItsNextStep) {
    holding = true;
    Start();
    worker.Ask({{"gfx/a"}, {"hud"}});
    ASSERT_TRUE(gate.AwaitHeld());
    worker.Stop();
    gate.Release();
    thread.join();
    EXPECT_TRUE(worker.Art()->pictures.empty());
    EXPECT_TRUE(worker.Art()->fonts.empty());
}

// Outside a game folder nothing is read, and the art says so.
TEST_F(LookWorkerTest, ReadsNothingOutsideAGameFolder) {
    LookWorker outside(
        index, look, [] { return false; }, *this);
    std::thread run(
        [&] { outside.Run([this](auto bytes, auto file) { return Decode(bytes, file); }); });
    outside.Ask({{"gfx/a"}, {"hud"}});
    {
        std::unique_lock lock(mutex);
        EXPECT_TRUE(told.wait_for(lock, std::chrono::seconds(10),
                                  [&] { return outside.Art()->gameFolder.has_value(); }));
    }
    outside.Stop();
    run.join();
    EXPECT_EQ(outside.Art()->gameFolder, false);
    EXPECT_TRUE(outside.Art()->pictures.empty());
    EXPECT_EQ(files.EndReads("base\\pak0.pk3"), 0);
}

// A font file of another size is never read, not even as far as a font's size; one that is read
// is checked as the game checks it.
TEST_F(LookWorkerTest, NamesAFontTheGameWouldNotRead) {
    std::string cut = FontFile();
    cut.resize(100);
    std::string bad = FontFile();
    bad[kFontFileSize - 12] = bad[kFontFileSize - 11] = 0;  // point size 0
    const struct {
        std::string bytes, problem;
    } cases[] = {
        {cut,
         "fonts/hud.fontdat: the font file is 100 bytes long; the game reads only font "
         "files of 7180 bytes"},
        {bad,
         "fonts/hud.fontdat: the font's point size is 0; the game takes no font whose "
         "point size is not above 0"},
        {FontFile() + std::string(820, '\0'),
         "fonts/hud.fontdat: the font file is 8000 bytes long; the game reads only font files "
         "of 7180 bytes"},
    };
    for (const auto& c : cases) {
        MemoryGameFiles game;
        game.Put("base\\fonts\\hud.fontdat", c.bytes);
        gamefiles::GameIndex own(game);
        LookWorker fonts(
            own, std::make_shared<LookFiles>([] {
                return MenuNames{{}, {"hud"}};
            }),
            [] { return true; }, *this);
        std::thread run([&] { fonts.Run(SystemDecode(nullptr)); });
        fonts.Ask({{}, {"hud"}});
        {
            std::unique_lock lock(mutex);
            EXPECT_TRUE(told.wait_for(lock, std::chrono::seconds(10),
                                      [&] { return Named(fonts.Art()->fonts, "hud") != nullptr; }));
        }
        fonts.Stop();
        run.join();
        EXPECT_EQ(At(fonts.Art()->fonts, "hud").font, nullptr);
        EXPECT_EQ(At(fonts.Art()->fonts, "hud").problem, c.problem);
    }
}

TEST(SystemDecode, SaysWhyAPictureIsNotDecoded) {
    const std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G'};
    const auto none = SystemDecode(nullptr)(png, "a.png");
    EXPECT_EQ(std::get<std::string>(none), "Windows has no decoder for it");
#ifdef _WIN32
    const std::unique_ptr<platform::PictureDecoder> decoder = platform::MakeSystemPictureDecoder();
    ASSERT_NE(decoder, nullptr);
    const auto decode = [&](std::string_view fixture, std::string_view name) {
        const std::string_view bytes = EmbeddedFile(fixture);
        return SystemDecode(decoder.get())(
            {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, name);
    };
    const auto known = decode("known_pixels.png", "gfx/a.png");
    ASSERT_TRUE(std::holds_alternative<Picture>(known));
    EXPECT_EQ(std::get<Picture>(known).width, 4);
    EXPECT_EQ(std::get<Picture>(known).rgba[0], 255);
    EXPECT_TRUE(std::holds_alternative<Picture>(decode("known_pixels.jpg", "gfx/a.jpg")));
    EXPECT_EQ(std::get<std::string>(decode("known_pixels.jpg", "gfx/a.png")),
              "a picture Windows cannot decode")
        << "by its name's extension";
    EXPECT_EQ(std::get<std::string>(decode("cut_short.png", "gfx/a.png")),
              "a picture Windows cannot decode");
    EXPECT_EQ(std::get<std::string>(decode("not_a_picture.png", "gfx/a.png")),
              "a picture Windows cannot decode");
#endif
}

}  // namespace
}  // namespace corvane::menulook
