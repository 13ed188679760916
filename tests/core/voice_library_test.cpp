// The voice library end to end, on scratch game folders: the search order, the sound loader's
// extensions, the script's tokens and every archive the reader refuses.
#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include "gamefiles/crc32.h"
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
        {"a shorter name before a longer one it begins",
         {{"base/x.pk3", "sounds_8k.pk3"}, {"base/x.pk3.pk3", "sounds_11k.pk3"}},
         11025},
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

// The sound loader cuts the name at its first dot, in a folder's name too, and the engine opens
// it without one leading separator.
TEST_F(VoiceLibraryTest, FindsTheSoundsByTheNamesTheEngineOpens) {
    const std::pair<const char*, std::uint32_t> cases[] = {
        {"sound/radio/x.back.wav", 8000},  // x.wav
        {"sound/radio.v2/x.wav", 11025},   // sound/radio.wav
        {"/sound/radio/x.mp3", 8000},     {"\\sound\\radio\\x", 8000},
        {"//sound/radio/x", 0},  // rooted even so
        {"c:sound/radio/x", 0},           {"sound/radio/", 0},
    };
    PutFixture("base/pak0.pk3", "sounds_8k.pk3");
    PutFixture("base/sound/radio.wav", "tone_11k_s16_stereo.wav");
    for (const auto& [name, rate] : cases) {
        PutFile("base/scripts/male1.voice", std::string("male\nx { ") + name + " \"x\" }\n");
        EXPECT_EQ(RateFor("x"), rate) << name;
    }
}

// Of a WAV longer than 16 MiB of sound, the first 16 MiB play; only its header and those are
// read, or inflated.
TEST(VoiceLongWavTest, PlaysTheFirst16MiBOfSound) {
    constexpr std::size_t kCap = kMaxSoundBytes;
    std::string header(EmbeddedFile("tone_11k_s16_stereo.wav").substr(0, 44));
    for (const std::size_t dataSize : {kCap, kCap + 4, kCap + 1024 * 1024}) {
        const std::string data = testing::Noise(dataSize, static_cast<std::uint32_t>(dataSize));
        testing::PutU32(header, 4, static_cast<std::uint32_t>(36 + dataSize));
        testing::PutU32(header, 40, static_cast<std::uint32_t>(dataSize));
        const std::string wave = header + data;
        for (const char* where : {"loose", "stored", "deflated"}) {
            testing::MemoryGameFiles files;
            files.Put("base/scripts/male1.voice", "male\nx { sound/radio/long \"x\" }\n");
            const std::string zip = testing::MakeZip(
                {{"sound/radio/long.wav", wave, std::string_view(where) == "deflated", {}, {}}});
            if (std::string_view(where) == "loose") {
                files.Put("base/sound/radio/long.wav", wave);
            } else {
                files.Put("base/pak0.pk3", zip);
            }
            VoiceLibrary library(files);
            library.Index();
            const std::uint64_t before = files.bytesRead;
            const std::optional<Sound> sound = library.SoundFor("x", 0);
            ASSERT_TRUE(sound) << where << " " << dataSize;
            EXPECT_EQ(sound->dataSize, kCap) << where << " " << dataSize;
            EXPECT_EQ(sound->bytes.size(), 44 + kCap) << where << " " << dataSize;
            EXPECT_TRUE(std::equal(sound->bytes.begin(), sound->bytes.end(), wave.begin(),
                                   [](std::uint8_t a, char b) { return a == std::uint8_t(b); }))
                << where << " " << dataSize;
            const std::uint64_t read = files.bytesRead - before;
            const std::size_t local = std::string_view(where) == "loose" ? 0 : 30 + 20;
            const std::size_t slack = std::string_view(where) == "deflated" ? 64 * 1024 + 4096 : 0;
            EXPECT_LE(read, local + 44 + kCap + slack) << where << " " << dataSize;
        }
    }
}

// A header of many small chunks before the sound is read in growing steps, not one at a time.
TEST(VoiceLongWavTest, ReadsAHeaderOfManyChunksInFewReads) {
    const std::string wav(EmbeddedFile("tone_11k_s16_stereo.wav"));
    std::string header = wav.substr(0, 12);
    for (int i = 0; i < 20000; ++i) header += std::string("PAD \0\0\0\0", 8);
    header += wav.substr(12, 32);  // the format and the data chunk's header
    const std::size_t dataSize = kMaxSoundBytes + 1024;
    testing::PutU32(header, header.size() - 4, static_cast<std::uint32_t>(dataSize));
    testing::MemoryGameFiles files;
    files.Put("base/scripts/male1.voice", "male\nx { sound/radio/long \"x\" }\n");
    files.Put("base/sound/radio/long.wav", header + std::string(dataSize, '\0'));
    VoiceLibrary library(files);
    library.Index();
    const int before = files.reads;
    const std::optional<Sound> sound = library.SoundFor("x", 0);
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->dataOffset, header.size());
    EXPECT_LE(files.reads - before, 40);
}

// A WAV that is read whole is checked against its CRC; of one too long for that only the header and
// the sound are read and kept, never the chunks after them, and so never its CRC. A sound that the
// file's end cuts short plays what there is.
TEST(VoiceLongWavTest, ChecksAWholeReadsCrcAndKeepsALongWavAsFarAsItsSound) {
    const std::string header(EmbeddedFile("tone_11k_s16_stereo.wav").substr(0, 44));
    const std::string sound = testing::Noise(1000);
    constexpr std::size_t kLongest = gamefiles::kMaxEntrySize;  // of a file read whole
    const struct {
        const char* what;
        std::uint32_t claimed;  // by the data chunk
        std::size_t after;      // the size of a chunk after the sound, 0 for none
        bool damaged;           // the CRC in both of the entry's headers
        std::size_t kept;       // of the file's bytes, 0 for silence
    } cases[] = {
        {"read whole", 1000, 8192, false, 44 + 1000 + 8 + 8192},
        {"read whole, its CRC wrong", 1000, 8192, true, 0},
        {"as long as a whole read, its CRC wrong", 1000, kLongest - 1052, true, 0},
        {"a byte too long to be read whole", 1000, kLongest - 1051, false, 44 + 1000},
        {"a byte too long, its CRC wrong", 1000, kLongest - 1051, true, 44 + 1000},
        {"its sound cut short", 100000, 0, false, 44 + 1000},
    };
    for (const auto& c : cases) {
        std::string wave = header + sound;
        testing::PutU32(wave, 40, c.claimed);
        if (c.after) {
            wave += std::string("LIST\0\0\0\0", 8) + std::string(c.after, 'x');
            testing::PutU32(wave, 44 + 1000 + 4, static_cast<std::uint32_t>(c.after));
        }
        testing::PutU32(wave, 4, static_cast<std::uint32_t>(wave.size() - 8));
        std::string zip = testing::MakeZip({{"sound/radio/w.wav", wave, false, {}, {}}});
        if (c.damaged) {
            const std::uint32_t crc = ~gamefiles::Crc32(
                {reinterpret_cast<const std::uint8_t*>(wave.data()), wave.size()});
            testing::PutU32(zip, testing::DirectoryStart(zip) + 16, crc);
            testing::PutU32(zip, 14, crc);  // the local header's
        }
        testing::MemoryGameFiles files;
        files.Put("base/scripts/male1.voice", "male\nx { sound/radio/w \"x\" }\n");
        files.Put("base/pak0.pk3", zip);
        VoiceLibrary library(files);
        const std::optional<Sound> found = library.SoundFor("x", 0);
        ASSERT_EQ(found.has_value(), c.kept != 0) << c.what;
        if (!found) continue;
        EXPECT_EQ(found->dataSize, 1000u) << c.what;
        EXPECT_EQ(found->bytes.size(), c.kept) << c.what;
    }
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
        {"a damaged WAV in an archive: no MP3 is tried",
         {{"base/pak0.pk3", "refused_crc_stored.pk3"},
          {"base/mp/sound/radio/x.mp3", "tone_mpeg1_mono.mp3"}},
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
    struct Case {
        int junk;  // 40,000 names: more than can wait
        bool modHoldsX;
        std::uint32_t rate;
    };
    for (const Case& c : {Case{10, true, 11025}, Case{40000, true, 11025}, Case{10, false, 8000},
                          Case{40000, false, 8000}}) {
        std::vector<testing::ZipItem> items;
        for (int i = 0; i < c.junk; ++i) {
            items.push_back({"sound/junk/" + std::string(90, 'j') + std::to_string(i) + ".wav",
                             "",
                             false,
                             {},
                             {}});
        }
        if (c.modHoldsX) items.push_back({"sound/radio/x.wav", wav11k, true, {}, {}});
        testing::MemoryGameFiles files;
        files.Put("base/mp/mod.pk3", testing::MakeZip(items));
        files.Put("base/pak0.pk3",
                  testing::MakeZip({{"scripts/male1.voice", std::string(kScriptX), true, {}, {}},
                                    {"sound/radio/x.wav", wav8k, true, {}, {}}}));
        VoiceLibrary library(files);
        const std::optional<Sound> sound = library.SoundFor("x", 0);
        ASSERT_TRUE(sound) << c.junk << " " << c.modHoldsX;
        EXPECT_EQ(sound->sampleRate, c.rate) << c.junk << " " << c.modHoldsX;
    }
}

// A long loose file is read a piece at a time, and given up between two pieces once cancelled.
TEST(SearchPathTest, GivesUpALooseReadWhenCancelled) {
    testing::MemoryGameFiles files;
    const std::string bytes = testing::Noise(2 * 1024 * 1024 + 5);
    files.Put("base/sound/radio/long.wav", bytes);
    const gamefiles::SearchPath path(files);
    const std::optional<gamefiles::Copy> copy = path.Find("sound/radio/long.wav");
    ASSERT_TRUE(copy);
    int asked = 0;
    EXPECT_FALSE(path.Read(*copy, gamefiles::kMaxEntrySize, [&] { return ++asked > 1; }));
    EXPECT_EQ(asked, 2) << "it looks between pieces of the file";
    const auto read = path.Read(*copy, gamefiles::kMaxEntrySize);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

// A whole read takes a loose file or an entry up to the cap, each piece from where it lies.
TEST(SearchPathTest, ReadsWholeUpToTheCap) {
    const std::string atCap = testing::Noise(gamefiles::kMaxEntrySize);
    for (const bool archived : {false, true}) {
        for (const std::size_t size :
             {std::size_t{gamefiles::kMaxEntrySize}, std::size_t{gamefiles::kMaxEntrySize} + 1}) {
            const std::string bytes = atCap + std::string(size - atCap.size(), 'x');
            testing::MemoryGameFiles files;
            if (archived) {
                files.Put("base/pak0.pk3",
                          testing::MakeZip({{"sound/a.wav", bytes, false, {}, {}}}));
            } else {
                files.Put("base/sound/a.wav", bytes);
            }
            gamefiles::SearchPath path(files);
            if (archived) {
                const auto entries = path.Directory(0, {});
                ASSERT_TRUE(entries);
                path.Keep(0, entries->front());
            }
            const std::optional<gamefiles::Copy> copy = path.Find("sound/a.wav");
            ASSERT_TRUE(copy) << archived << " " << size;
            const auto read = path.Read(*copy, gamefiles::kMaxEntrySize);
            ASSERT_EQ(read.has_value(), size == gamefiles::kMaxEntrySize)
                << archived << " " << size;
            if (read) {
                EXPECT_TRUE(*read == std::vector<std::uint8_t>(bytes.begin(), bytes.end()))
                    << archived;
            }
        }
    }
}

// A copy is read on from where the last read ended, as far as it goes; asking for less than was
// read keeps what was read.
TEST(SearchPathTest, ReadsACopyOnFromWhereTheLastReadEnded) {
    const std::string data = testing::Noise(5000);
    testing::MemoryGameFiles files;
    files.Put("base/loose.wav", data);
    files.Put("base/pak0.pk3", testing::MakeZip({{"stored.wav", data, false, {}, {}},
                                                 {"deflated.wav", data, true, {}, {}}}));
    gamefiles::SearchPath path(files);
    const auto entries = path.Directory(0, {});
    ASSERT_TRUE(entries);
    for (const gamefiles::ZipEntry& entry : *entries) path.Keep(0, entry);
    const struct {
        std::size_t asked, held;
    } steps[] = {{1000, 1000}, {10, 1000}, {3000, 3000}, {6000, 5000}, {5000, 5000}};
    for (const char* name : {"loose.wav", "stored.wav", "deflated.wav"}) {
        const std::optional<gamefiles::Copy> copy = path.Find(name);
        ASSERT_TRUE(copy) << name;
        std::optional<gamefiles::CopyReader> reader = path.Open(*copy);
        ASSERT_TRUE(reader) << name;
        for (const auto& step : steps) {
            EXPECT_TRUE(reader->ReadTo(step.asked, {})) << name << " " << step.asked;
            EXPECT_EQ(reader->Bytes(),
                      std::vector<std::uint8_t>(data.begin(), data.begin() + step.held))
                << name << " " << step.asked;
        }
    }
}

// The engine opens a name without one leading separator; one that could leave the game folder
// (our own rule) is not looked for at all.
TEST(SearchPathTest, LooksUpNamesAsTheEngineOpensThem) {
    testing::MemoryGameFiles files;
    files.Put("base/sound/a.wav", "a");
    files.Put("base/mp/a.wav", "a");
    files.Put("x.wav", "x");
    const gamefiles::SearchPath path(files);
    for (const char* name : {"/sound/a.wav", "\\sound\\a.wav", "sound/a.wav"}) {
        EXPECT_TRUE(path.Find(name)) << name;
    }
    for (const char* name : {"../x.wav", "sound/../../x.wav", "//sound/a.wav", "\\\\host\\x.wav",
                             "c:x.wav", "c:/x.wav", "/c:x.wav", "..\\x.wav", ""}) {
        files.opens = 0;
        EXPECT_FALSE(path.Find(name)) << name;
        EXPECT_EQ(files.opens, 0) << name << ": not looked for";
    }
}

// The game lists and opens its files in the ANSI code page: the script's names are of that code
// page, and an archive whose name it cannot hold is one the game cannot open.
TEST(SearchPathTest, NamesFilesInTheCodePage) {
    testing::MemoryGameFiles files;
    files.Put("base/sound/caref\xC3\xA9.wav", "e");  // U+00E9 in UTF-8, as the system names it
    files.Put("base/\xC3\xA9t\xC3\xA9.pk3", testing::MakeZip({}));
    files.Put("base/\xE5\xA3\xB0\xE9\x9F\xB3.pk3", testing::MakeZip({}));  // U+58F0 U+97F3
    struct Case {
        unsigned codePage;
        const char* name;  // as a script of that code page names it
        std::size_t archives;
    };
    std::vector<Case> cases{{platform::kWindows1252, "sound/caref\xE9.wav", 1},
                            {platform::kUtf8CodePage, "sound/caref\xC3\xA9.wav", 2}};
#ifdef _WIN32
    cases.push_back({936, "sound/caref\xA8\xA6.wav", 2});  // GBK holds e-acute and the other two
#endif
    for (const Case& c : cases) {
        const gamefiles::SearchPath path(files, c.codePage);
        EXPECT_EQ(path.ArchiveCount(), c.archives) << c.codePage;
        const std::optional<gamefiles::Copy> copy = path.Find(c.name);
        ASSERT_TRUE(copy) << c.codePage;
        EXPECT_EQ(path.Read(*copy, 10), std::vector<std::uint8_t>{'e'}) << c.codePage;
    }
    const gamefiles::SearchPath utf8(files, platform::kUtf8CodePage);
    files.opens = 0;
    EXPECT_FALSE(utf8.Find("sound/caref\xE9.wav")) << "not UTF-8: no such name";
    EXPECT_EQ(files.opens, 0) << "not looked for";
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
