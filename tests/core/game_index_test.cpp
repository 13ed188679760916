// One index of the game's files for the voices and the look: one pass over the archives in the
// search order, each directory read once whichever feature needs it first, the first copy of
// every name, and what the shader scripts name found afterwards.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "gamefiles/game_index.h"
#include "memory_game_files.h"
#include "menulook/look_files.h"
#include "menulook/picture_lookup_game.h"
#include "test_support.h"
#include "voices/voice_library.h"

namespace corvane::gamefiles {
namespace {

using menulook::LookFiles;
using menulook::MenuNames;
using testing::MakeZip;
using Strings = std::vector<std::string>;

constexpr std::string_view kScript = "male\nx { sound/radio/x.wav \"X!\" }\n";
const char* const kArchives[] = {"base\\mp\\mod.pk3", "base\\pak0.pk3", "base\\pak1.pk3"};

std::string Wav8k() { return std::string(EmbeddedFile("tone_8k_u8_mono.wav")); }
std::string Wav11k() { return std::string(EmbeddedFile("tone_11k_s16_stereo.wav")); }

testing::ZipItem Item(std::string name, std::string bytes) {
    return {std::move(name), std::move(bytes), true, {}, {}};
}

// A TGA of 2 by 2 pixels, each of one grey.
std::string Tga(char grey) {
    std::string bytes{0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2, 0, 24, 0};
    return bytes + std::string(12, grey);
}

// The look's names: the menu's background and the hud font, its file and its picture.
MenuNames LookNames() { return {{"gfx/menus/ingame/background.png", "fonts/hud"}, {"hud"}}; }

// The features over game files that hold each open of pak0 while `holding`.
struct Gated {
    Gated(testing::MemoryGameFiles& files, std::atomic<bool>& holding)
        : gate(files, [&holding](const std::string& path) {
              return holding && path == "base\\pak0.pk3";
          }) {
        index.Join(look);
    }
    testing::GatedGameFiles gate;
    GameIndex index{gate};
    voices::VoiceLibrary library{index};
    std::shared_ptr<LookFiles> look = std::make_shared<LookFiles>(LookNames);
};

class GameIndexTest : public ::testing::Test {
protected:
    GameIndexTest() {
        // pak1 is searched before pak0, base\mp before base.
        files.Put("base\\pak0.pk3",
                  MakeZip({Item("scripts/male1.voice", std::string(kScript)),
                           Item("sound/radio/x.wav", Wav8k()),
                           Item("gfx/menus/ingame/background.png", "older"),
                           Item("fonts/hud.fontdat", "font"), Item("shaders/a.shader", "a { }"),
                           Item("other/readme.txt", "not kept")}));
        files.Put("base\\pak1.pk3", MakeZip({Item("gfx/menus/ingame/background.png", "newer"),
                                             Item("gfx/menus/ingame/background.png", "again"),
                                             Item("sound/radio/x.wav", Wav11k()),
                                             Item("sound/radio/unnamed.wav", Wav11k())}));
        files.Put("base\\mp\\mod.pk3", MakeZip({Item("fonts/hud.tga", Tga(9))}));
        files.Put("base\\mp\\shaders\\b.shader", "b { }");
        index.Join(look);
    }

    std::string Read(const std::string& name) {
        const menulook::GameFile file = menulook::ReadFirstCopy(index.path(), name, 1 << 20);
        return file.state == menulook::GameFile::State::kRead
                   ? std::string(file.bytes.begin(), file.bytes.end())
                   : "(none)";
    }
    std::vector<int> DirectoryReads() const {
        std::vector<int> reads;
        for (const char* archive : kArchives) reads.push_back(files.EndReads(archive));
        return reads;
    }
    std::uint32_t RateOfX() {
        const std::optional<voices::Sound> sound = library.SoundFor("x", 0);
        return sound ? sound->sampleRate : 0;
    }
    void ExpectTheFirstCopies() {
        EXPECT_EQ(RateOfX(), 11025u);
        EXPECT_EQ(Read("gfx/menus/ingame/background.png"), "newer");
        EXPECT_EQ(Read("fonts/hud.fontdat"), "font");
        EXPECT_EQ(Read("fonts/hud.tga"), Tga(9));
        EXPECT_EQ(look->ShaderScriptNames(), (Strings{"b.shader", "a.shader"}));
        // The script, sound/radio/x.wav, the background, the font's two files, a.shader: what
        // neither feature needs is not kept.
        EXPECT_EQ(index.path().EntryCount(), 5u);
    }

    testing::MemoryGameFiles files;
    GameIndex index{files};
    voices::VoiceLibrary library{index};
    std::shared_ptr<LookFiles> look = std::make_shared<LookFiles>(LookNames);
};

TEST_F(GameIndexTest, TheVoicesBuildItForBothInOnePass) {
    ASSERT_TRUE(library.Index());
    EXPECT_EQ(DirectoryReads(), (std::vector<int>{1, 1, 1}));
    EXPECT_TRUE(index.Build(look));
    ExpectTheFirstCopies();
    EXPECT_EQ(DirectoryReads(), (std::vector<int>{1, 1, 1})) << "never twice";
}

TEST_F(GameIndexTest, TheLookBuildsItForBothInOnePass) {
    ASSERT_TRUE(index.Build(look));
    EXPECT_TRUE(library.Index());
    ExpectTheFirstCopies();
    EXPECT_EQ(DirectoryReads(), (std::vector<int>{1, 1, 1}));
}

// While the voices' thread reads the archives, the look's waits for that pass, and gives up
// waiting once cancelled.
TEST_F(GameIndexTest, AFeatureThatNeedsItMeanwhileWaitsForTheOnePass) {
    std::atomic<bool> holding = true;
    Gated gated(files, holding);
    std::thread voices([&] { EXPECT_TRUE(gated.library.Index()); });
    ASSERT_TRUE(gated.gate.AwaitHeld());
    EXPECT_FALSE(gated.index.Build(gated.look, [] { return true; })) << "cancelled while waiting";
    std::atomic<bool> built = false;
    std::thread lookThread([&] { built = gated.index.Build(gated.look); });
    holding = false;
    gated.gate.Release();
    voices.join();
    lookThread.join();
    EXPECT_TRUE(built);
    EXPECT_EQ(DirectoryReads(), (std::vector<int>{1, 1, 1}));
}

TEST_F(GameIndexTest, ACancelledPassIsMadeAfreshByTheNextCall) {
    int asked = 0;
    EXPECT_FALSE(library.Index([&] { return ++asked > 2; }));
    ASSERT_TRUE(index.Build(look));
    ExpectTheFirstCopies();
}

// A feature that joins once the index is built has a pass of its own; the others' stay as they
// are.
TEST_F(GameIndexTest, AUserJoinedLateHasAPassOfItsOwn) {
    ASSERT_TRUE(index.Build(look));
    voices::VoiceLibrary late(index);
    EXPECT_EQ(late.SoundFor("x", 0)->sampleRate, 11025u);
    EXPECT_EQ(DirectoryReads(), (std::vector<int>{2, 2, 2}));
    EXPECT_TRUE(library.Index());
    EXPECT_EQ(DirectoryReads(), (std::vector<int>{2, 2, 2}));
    ExpectTheFirstCopies();
}

// A script makes the background another image, which no feature kept in the pass: every
// directory is read once more for it, and only once.
TEST_F(GameIndexTest, FindsWhatTheScriptsNameAfterwards) {
    files.Put("base\\pak0.pk3",
              MakeZip({Item("shaders/menus.shader",
                            "gfx/menus/ingame/background { { map gfx/art/back } }"),
                       Item("gfx/art/back.tga", Tga(1))}));
    files.Put("base\\pak1.pk3", MakeZip({Item("gfx/art/back.tga", Tga(2))}));
    ASSERT_TRUE(index.Build(look));
    const auto scripts = menulook::ReadShaderScripts(index, *look);
    ASSERT_TRUE(scripts);
    const auto decode = [](std::span<const std::uint8_t>, std::string_view) {
        return std::variant<menulook::Picture, std::string>("not decoded");
    };
    const std::string background = "gfx/menus/ingame/background.png";
    for (int time = 0; time < 2; ++time) {
        const auto pictures = menulook::LoadPictures(index, *look, *scripts, {background}, decode);
        ASSERT_TRUE(pictures);
        const menulook::Texture* texture = pictures->Find(background);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->picture.rgba[0], 2) << "pak1's copy";
        EXPECT_EQ(DirectoryReads(), (std::vector<int>{2, 2, 2})) << time;
    }
    // Else the look would take the names for kept, and never look for them again.
    EXPECT_FALSE(index.KeepAlso({"gfx/art/other.tga"}, [] { return true; })) << "cancelled";
}

// The renderer lists at most 4,095 scripts, every name once; a name longer than an archive's
// names can be in the engine is not listed. The pass keeps no more than the list holds.
TEST(LookFilesTest, ListsTheScriptsWithinTheRenderersBounds) {
    const std::string at255 = "shaders/" + std::string(240, 'l') + ".shader";
    const std::string past = "shaders/" + std::string(241, 'p') + ".shader";
    std::vector<testing::ZipItem> items{Item(past, "p { }"), Item(at255, "l { }"),
                                        Item("shaders/d.shader", "first"),
                                        Item("shaders/d.shader", "second")};
    for (int i = 0; i < 5000; ++i)
        items.push_back({"shaders/s" + std::to_string(i) + ".shader", "", false, {}, {}});
    testing::MemoryGameFiles files;
    files.Put("base\\pak0.pk3", MakeZip(items));
    GameIndex index(files);
    const auto look = std::make_shared<LookFiles>([] { return MenuNames{}; });
    ASSERT_TRUE(index.Build(look));
    const Strings listed = look->ShaderScriptNames();
    ASSERT_EQ(listed.size(), menulook::kMaxShaderScripts);
    EXPECT_EQ(listed[0], at255.substr(8));
    EXPECT_EQ(listed[1], "d.shader");
    EXPECT_EQ(listed.back(), "s4092.shader");
    EXPECT_EQ(index.path().EntryCount(), menulook::kMaxShaderScripts);
    const auto scripts = menulook::ReadFirstCopy(index.path(), "shaders/d.shader", 100);
    EXPECT_EQ(std::string(scripts.bytes.begin(), scripts.bytes.end()), "first");
}

// Of a name an archive holds many times only the first is taken from its directory.
TEST(LookFilesTest, TakesANameOnceFromEachArchive) {
    testing::MemoryGameFiles files;
    for (const char* name : {"base\\pak0.pk3", "base\\pak1.pk3", "base\\pak2.pk3"})
        files.Put(name, MakeZip({}));
    SearchPath path(files);
    LookFiles look([] { return LookNames(); });
    look.Begin(path);
    for (const char* name : {"gfx/menus/ingame/background.tga", "shaders/x.shader"}) {
        EXPECT_TRUE(look.Wants(0, name)) << name;
        EXPECT_FALSE(look.Wants(0, name)) << name;
        EXPECT_TRUE(look.Wants(1, name)) << name << ": the next archive";
        ZipEntry entry;
        entry.name = name;
        EXPECT_TRUE(look.Met(1, {entry}, {}));
        EXPECT_FALSE(look.Wants(2, name)) << name << ": the folder keeps one";
    }
    EXPECT_FALSE(look.Wants(2, "gfx/menus/ingame/other.tga"));
}

// A user that fails in the middle of a pass leaves the index to be built by the next call.
TEST(GameIndexFailTest, APassThatThrowsLeavesTheIndexToTheNextCall) {
    struct Failing final : IndexUser {
        void Begin(SearchPath&) override {
            if (fail) throw std::runtime_error("out of memory");
        }
        bool Wants(std::size_t, std::string_view) override { return false; }
        bool Met(std::size_t, std::vector<ZipEntry>, const Cancelled&) override { return true; }
        bool Passed(std::size_t, const Cancelled&) override { return true; }
        bool fail = true;
    };
    testing::MemoryGameFiles files;
    files.Put("base\\pak0.pk3", MakeZip({}));
    GameIndex index(files);
    const auto user = std::make_shared<Failing>();
    EXPECT_THROW(index.Build(user), std::runtime_error);
    user->fail = false;
    std::atomic<bool> built = false;
    const auto start = std::chrono::steady_clock::now();
    const auto giveUp = [&] {
        return std::chrono::steady_clock::now() - start > std::chrono::seconds(5);
    };
    std::thread other([&] { built = index.Build(user, giveUp); });
    other.join();
    EXPECT_TRUE(built) << "not left waiting for a pass that ended";
}

// The first copy of a name in a folder is the earliest archive's, however the archives are
// kept; of a name one archive holds twice, the first kept.
TEST(SearchPathTest, KeepsTheEarliestCopyWhateverTheOrder) {
    testing::MemoryGameFiles files;
    for (const char* name : {"base\\a.pk3", "base\\b.pk3", "base\\c.pk3"})
        files.Put(name, MakeZip({}));
    SearchPath path(files);  // c, b, a
    ZipEntry entry;
    entry.name = "gfx/x.tga";
    std::uint32_t kept = 0;
    for (const std::size_t archive : {2u, 1u, 2u, 1u}) {
        entry.size = static_cast<std::uint32_t>(archive * 10 + kept++);
        path.Keep(archive, entry);
    }
    const std::optional<Copy> copy = path.Find("gfx/x.tga");
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->archive, 1u);
    EXPECT_EQ(copy->entry.size, 11u) << "the first kept of that archive";
    EXPECT_TRUE(path.Keeps(1, "gfx/x.tga"));  // base
    EXPECT_FALSE(path.Keeps(0, "gfx/x.tga"));
    EXPECT_FALSE(path.Keeps(1, "gfx/y.tga"));
}

}  // namespace
}  // namespace corvane::gamefiles
