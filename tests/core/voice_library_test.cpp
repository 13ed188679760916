// The voice library end to end, on scratch game folders: the search order, the sound loader's
// extensions, the script's tokens and every archive the reader refuses.
#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include "gamefiles/search_path.h"
#include "voice_test_support.h"
#include "voices/voice_library.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace corvane::voices {
namespace {

using testing::PutFile;
using testing::PutFixture;

constexpr std::string_view kScriptX = "male\nx { sound/radio/x.mp3 \"X!\" }\n";

// A game folder of fixtures with kScriptX, and the sample rate "x" plays there, 0 for none.
struct Layout {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;  // path, fixture
    std::uint32_t rate;
};

class VoiceLibraryTest : public ::testing::Test {
protected:
    // The sample rate of the sound the token gets, 0 for none.
    std::uint32_t RateFor(std::string_view token, std::uint32_t pick = 0) {
        VoiceLibrary library(files_);
        const std::optional<Sound> sound = library.SoundFor(token, pick);
        return sound ? sound->sampleRate : 0;
    }

    void ExpectRates(const std::vector<Layout>& layouts) {
        for (const Layout& layout : layouts) {
            testing::ScratchFolder game;
            PutFile("base/scripts/male1.voice", kScriptX);
            for (const auto& [path, fixture] : layout.files) PutFixture(path, fixture);
            EXPECT_EQ(RateFor("x"), layout.rate) << layout.what;
        }
    }

    testing::ScratchFolder folder_;
    testing::CheckedGameFiles files_;
};

TEST_F(VoiceLibraryTest, TakesTheFirstCopyInTheSearchOrder) {
    const std::vector<Layout> layouts{
        {"an archive over a loose file",
         {{"base/pak0.pk3", "sounds_8k.pk3"},
          {"base/sound/radio/x.wav", "tone_11k_s16_stereo.wav"}},
         8000},
        {"a later archive over an earlier one",
         {{"base/pak0.pk3", "sounds_8k.pk3"}, {"base/pak1.pk3", "sounds_11k.pk3"}},
         11025},
        {"later in any case",
         {{"base/PAK1.pk3", "sounds_8k.pk3"}, {"base/pak0.PK3", "sounds_11k.pk3"}},
         8000},
        {"'_' after the letters, as the engine sorts in upper case",
         {{"base/sof2_voices.pk3", "sounds_8k.pk3"}, {"base/sof2mp_voices.pk3", "sounds_11k.pk3"}},
         8000},
        {"pak0a after pak0",
         {{"base/pak0.pk3", "sounds_11k.pk3"}, {"base/pak0a.pk3", "sounds_8k.pk3"}},
         8000},
        {"base\\mp's archives over base's",
         {{"base/zzz.pk3", "sounds_8k.pk3"}, {"base/mp/aaa.pk3", "sounds_11k.pk3"}},
         11025},
        {"base\\mp's loose files over base's archives",
         {{"base/zzz.pk3", "sounds_8k.pk3"},
          {"base/mp/sound/radio/x.wav", "tone_11k_s16_stereo.wav"}},
         11025},
        {"dl_ archives left out",
         {{"base/pak0.pk3", "sounds_8k.pk3"},
          {"base/dl_zzz.pk3", "sounds_11k.pk3"},
          {"base/mp/DL_map.pk3", "sounds_11k.pk3"}},
         8000},
        {"only .pk3 files are archives",
         {{"base/pak0.pk3", "sounds_8k.pk3"}, {"base/pak9.zip", "sounds_11k.pk3"}},
         8000},
        {"a loose file alone", {{"base/sound/radio/x.wav", "tone_11k_s16_stereo.wav"}}, 11025},
        {"nothing", {}, 0},
    };
    ExpectRates(layouts);
}

TEST_F(VoiceLibraryTest, TriesWavThroughTheWholePathBeforeMp3) {
    PutFile("base/scripts/male1.voice",
            "male\n"
            "x { sound/radio/x.mp3 \"wav in a lower layer\" }\n"
            "y { sound/radio/y.wav \"only an mp3\" }\n"
            "z { sound/radio/z \"no extension\" }\n");
    PutFixture("base/pak0.pk3", "sounds_8k.pk3");  // x.wav, y.mp3, Z.MP3
    PutFixture("base/mp/sound/radio/x.mp3", "tone_mpeg1_mono.mp3");
    VoiceLibrary library(files_);
    const std::optional<Sound> x = library.SoundFor("x", 0);
    ASSERT_TRUE(x);
    EXPECT_EQ(x->format, Sound::Format::Wav);
    EXPECT_EQ(x->name, "sound/radio/x.wav");
    const std::optional<Sound> y = library.SoundFor("y", 0);
    ASSERT_TRUE(y);
    EXPECT_EQ(y->format, Sound::Format::Mp3);
    EXPECT_EQ(y->sampleRate, 44100u);
    const std::optional<Sound> z = library.SoundFor("z", 0);
    ASSERT_TRUE(z);
    EXPECT_EQ(z->sampleRate, 22050u);
}

TEST_F(VoiceLibraryTest, ReadsTheGamesOwnArchive) {
    PutFixture("base/assets0.pk3", "game_base.pk3");
    VoiceLibrary library(files_);
    library.Index();
    const std::optional<Sound> advance = library.SoundFor("advance", 7);
    ASSERT_TRUE(advance);
    EXPECT_EQ(advance->format, Sound::Format::Mp3);
    EXPECT_EQ(advance->bytes, std::vector<std::uint8_t>(EmbeddedFile("tone_mpeg1_mono.mp3").begin(),
                                                        EmbeddedFile("tone_mpeg1_mono.mp3").end()));
    const std::optional<Sound> affirmative = library.SoundFor("AFFIRMATIVE", 0);
    ASSERT_TRUE(affirmative);
    EXPECT_EQ(affirmative->format, Sound::Format::Wav);
    EXPECT_FALSE(library.SoundFor("take_cover", 0));
}

// The game's random choice lands on a missing sound as often as on any other, and plays nothing.
TEST_F(VoiceLibraryTest, ChoosesAmongAllTheEntrysSounds) {
    PutFile("base/scripts/male1.voice",
            "male\nx { sound/radio/missing \"a\" sound/radio/x \"b\" sound/radio/z \"c\" }\n");
    PutFixture("base/pak0.pk3", "sounds_8k.pk3");
    EXPECT_EQ(RateFor("x", 0), 0u);
    EXPECT_EQ(RateFor("x", 1), 8000u);
    EXPECT_EQ(RateFor("x", 2), 22050u);
    EXPECT_EQ(RateFor("x", 4), 8000u);
    EXPECT_EQ(RateFor("X", 0xFFFFFFFE), 22050u);
}

TEST_F(VoiceLibraryTest, FindsTheScriptsNamesFoldedAsTheGameFoldsThem) {
    PutFile("base/scripts/male1.voice", "male\nx { Sound\\Radio\\X \"x\" }\n");
    PutFixture("base/pak0.pk3", "sounds_8k.pk3");
    EXPECT_EQ(RateFor("x"), 8000u);
}

TEST_F(VoiceLibraryTest, SilentWithoutAUsableScriptOrToken) {
    PutFixture("base/pak0.pk3", "sounds_8k.pk3");
    EXPECT_EQ(RateFor("x"), 0u) << "no script";
    const std::string padded = std::string(kScriptX) + "//";
    const std::vector<std::pair<std::string, const char*>> scripts{
        {std::string(kScriptX).replace(0, 4, "robot"), "not a gender"},
        {padded + std::string(16384 - padded.size(), '.'), "16,384 bytes"},
        {"male\ny { sound/radio/x \"y\" }\n", "token not in the script"},
        {"male\nx { sound/radio/missing \"x\" }\n", "sound not found"},
        {"male\nx { sound/radio/../radio/x \"x\" }\n", "a name with .."},
    };
    for (const auto& [script, what] : scripts) {
        PutFile("base/scripts/male1.voice", script);
        EXPECT_EQ(RateFor("x"), 0u) << what;
    }
    PutFile("base/scripts/male1.voice", padded + std::string(16383 - padded.size(), '.'));
    EXPECT_EQ(RateFor("x"), 8000u) << "16,383 bytes";
}

// Only the first copy of a name counts: when it is damaged, the game plays nothing, and no copy
// below it is read. An archive the reader cannot open at all is not in the path.
TEST_F(VoiceLibraryTest, ADamagedFirstCopyIsSilence) {
    for (std::string_view fixture : testing::kRefusedArchives) {
        testing::ScratchFolder game;
        PutFile("base/scripts/male1.voice",
                "male\nx { sound/radio/x \"x\" }\ndots { sound/radio/../radio/x \"x\" }\n");
        PutFixture("base/pak0.pk3", "sounds_8k.pk3");
        PutFixture("base/pak1.pk3", fixture);  // searched first
        const bool notInPath = fixture == "refused_zip64_directory.pk3" ||
                               fixture == "refused_truncated.pk3" ||
                               fixture == "refused_dotdot.pk3";  // holds another name
        EXPECT_EQ(RateFor("x"), notInPath ? 8000u : 0u) << fixture;
        EXPECT_EQ(RateFor("dots"), 0u) << fixture;
    }
    const std::vector<Layout> layouts{
        {"a name held twice in one archive, its first copy bad",
         {{"base/pak0.pk3", "sounds_8k.pk3"}, {"base/pak1.pk3", "twice_first_bad.pk3"}},
         0},
        {"a damaged loose file above an archive",
         {{"base/pak0.pk3", "sounds_8k.pk3"}, {"base/mp/sound/radio/x.wav", "tone_mpeg1_mono.mp3"}},
         0},
        {"a WAV that is not one: no MP3 is tried",
         {{"base/sound/radio/x.mp3", "tone_mpeg1_mono.mp3"},
          {"base/mp/sound/radio/x.wav", "tone_mpeg1_mono.mp3"}},
         0},
    };
    ExpectRates(layouts);
}

TEST_F(VoiceLibraryTest, OnlyTheFirstCopyOfTheScriptCounts) {
    PutFile("base/scripts/male1.voice", kScriptX);
    PutFixture("base/pak0.pk3", "sounds_8k.pk3");
    EXPECT_EQ(RateFor("x"), 8000u);
    PutFile("base/mp/scripts/male1.voice", std::string(kScriptX) + std::string(16384, ' '));
    EXPECT_EQ(RateFor("x"), 0u) << "too large: ignored, and the one below is not read";
    PutFile("base/mp/scripts/male1.voice", "male\ny { sound/radio/x \"y\" }\n");
    EXPECT_EQ(RateFor("x"), 0u);
    EXPECT_EQ(RateFor("y"), 8000u);
}

// A voice of the game's own length, deflated as its archives hold them.
TEST_F(VoiceLibraryTest, PlaysALongVoice) {
    std::string wave(EmbeddedFile("tone_11k_s16_stereo.wav").substr(0, 44));
    const std::uint32_t samples = 150 * 1024;  // 3.5 s of 11 kHz stereo
    for (int i = 0; i < 4; ++i) wave[40 + i] = static_cast<char>(samples >> (8 * i));
    for (int i = 0; i < 4; ++i) wave[4 + i] = static_cast<char>((samples + 36) >> (8 * i));
    for (std::uint32_t i = 0; i < samples; ++i) wave.push_back(static_cast<char>((i * i) >> 9));
    PutFile("base/scripts/male1.voice", "male\nx { sound/radio/long \"x\" }\n");
    PutFile("base/pak0.pk3", testing::MakeZip({{"sound/radio/long.wav", wave, true, {}, {}}}));
    VoiceLibrary library(files_);
    const std::optional<Sound> sound = library.SoundFor("x", 0);
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->dataSize, samples);
    EXPECT_EQ(sound->bytes, std::vector<std::uint8_t>(wave.begin(), wave.end()));
}

// The script lies in an archive searched after others full of possible sounds: what those hold of
// its names still counts, however many of them there are to set aside until it is read.
TEST(VoiceIndexTest, KeepsTheFirstCopiesOfArchivesSearchedBeforeTheScript) {
    const std::string wav8k(EmbeddedFile("tone_8k_u8_mono.wav"));
    const std::string wav11k(EmbeddedFile("tone_11k_s16_stereo.wav"));
    for (int junk : {10, 40000}) {  // 40,000 names: more than can wait
        std::vector<testing::ZipItem> items;
        for (int i = 0; i < junk; ++i) {
            items.push_back({"sound/junk/" + std::string(90, 'j') + std::to_string(i) + ".wav",
                             "",
                             false,
                             {},
                             {}});
        }
        items.push_back({"sound/radio/x.wav", wav11k, true, {}, {}});
        testing::MemoryGameFiles files;
        files.Put("base/mp/mod.pk3", testing::MakeZip(items));
        files.Put("base/pak0.pk3",
                  testing::MakeZip({{"scripts/male1.voice", std::string(kScriptX), true, {}, {}},
                                    {"sound/radio/x.wav", wav8k, true, {}, {}}}));
        VoiceLibrary library(files);
        const std::optional<Sound> sound = library.SoundFor("x", 0);
        ASSERT_TRUE(sound) << junk;
        EXPECT_EQ(sound->sampleRate, 11025u) << junk;
    }
}

// A long loose file is read a piece at a time, and given up between two pieces once cancelled.
TEST(SearchPathTest, GivesUpALooseReadWhenCancelled) {
    testing::MemoryGameFiles files;
    files.Put("base/sound/radio/long.wav", std::string(2 * 1024 * 1024, 'w'));
    const gamefiles::SearchPath path(files);
    const std::optional<gamefiles::Copy> copy = path.Find("sound/radio/long.wav");
    ASSERT_TRUE(copy);
    int asked = 0;
    EXPECT_FALSE(path.Read(*copy, gamefiles::kMaxEntrySize, [&] { return ++asked > 1; }));
    EXPECT_EQ(asked, 2) << "it looks between pieces of the file";
    EXPECT_TRUE(path.Read(*copy, gamefiles::kMaxEntrySize));
}

TEST_F(VoiceLibraryTest, IndexesOnceAndFromTheFirstPick) {
    PutFile("base/scripts/male1.voice", kScriptX);
    PutFixture("base/pak0.pk3", "sounds_8k.pk3");
    VoiceLibrary library(files_);
    EXPECT_TRUE(library.SoundFor("x", 0));
    // A new archive after the index is not seen; its files were not there when the game started.
    PutFixture("base/pak1.pk3", "sounds_11k.pk3");
    library.Index();
    EXPECT_EQ(library.SoundFor("x", 0)->sampleRate, 8000u);
}

#ifndef _WIN32
// A FIFO where a sound or archive would be has no writer: opening it must not wait for one.
TEST_F(VoiceLibraryTest, PassesOverAFifoInTheGameFolderAtOnce) {
    PutFile("base/scripts/male1.voice", kScriptX);
    PutFixture("base/pak0.pk3", "sounds_8k.pk3");
    std::filesystem::create_directories("base/mp/sound/radio");
    ASSERT_EQ(mkfifo("base/mp/sound/radio/x.wav", 0600), 0);
    ASSERT_EQ(mkfifo("base/mp/fifo.pk3", 0600), 0);
    auto rate = std::async(std::launch::async, [&] { return RateFor("x"); });
    if (rate.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        // Let the stuck open go, so that the test ends.
        for (const char* fifo : {"base/mp/sound/radio/x.wav", "base/mp/fifo.pk3"}) {
            const int writer = ::open(fifo, O_WRONLY | O_NONBLOCK);
            if (writer >= 0) ::close(writer);
        }
        FAIL() << "the game files waited for a FIFO";
    }
    EXPECT_EQ(rate.get(), 8000u) << "not a file, so not in the path";
}
#endif

}  // namespace
}  // namespace corvane::voices
