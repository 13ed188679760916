// The WAV and MP3 header checks on the fixture tones and on damaged copies of them.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "test_support.h"
#include "voices/sound_header.h"

namespace corvane::voices {
namespace {

std::vector<std::uint8_t> FromFixture(std::string_view name) {
    const std::string_view bytes = EmbeddedFile(name);
    return {bytes.begin(), bytes.end()};
}

void Put16(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint16_t value) {
    bytes[at] = static_cast<std::uint8_t>(value);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}
void Put32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    Put16(bytes, at, static_cast<std::uint16_t>(value));
    Put16(bytes, at + 2, static_cast<std::uint16_t>(value >> 16));
}

TEST(VoiceSoundHeader, ReadsPcmWavFacts) {
    const std::optional<Sound> checked = CheckWav(FromFixture("tone_8k_u8_mono.wav"));
    ASSERT_TRUE(checked);
    const Sound& mono = *checked;
    EXPECT_EQ(mono.format, Sound::Format::Wav);
    EXPECT_EQ(mono.channels, 1);
    EXPECT_EQ(mono.sampleRate, 8000u);
    EXPECT_EQ(mono.bitsPerSample, 8);
    EXPECT_EQ(mono.dataOffset, 44u);
    EXPECT_EQ(mono.dataSize, 400u);

    const std::optional<Sound> stereo = CheckWav(FromFixture("tone_11k_s16_stereo.wav"));
    ASSERT_TRUE(stereo);
    EXPECT_EQ(stereo->channels, 2);
    EXPECT_EQ(stereo->bitsPerSample, 16);
    EXPECT_EQ(stereo->blockAlign, 4);
    EXPECT_EQ(stereo->dataSize, stereo->bytes.size() - 44);
}

TEST(VoiceSoundHeader, WavWithOtherChunksAndAShortDataChunk) {
    std::vector<std::uint8_t> bytes = FromFixture("tone_11k_s16_stereo.wav");
    // A LIST chunk of odd size (padded) before fmt, and data claiming more than there is.
    std::vector<std::uint8_t> list{'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    bytes.insert(bytes.begin() + 12, list.begin(), list.end());
    Put32(bytes, 12 + 12 + 36 + 4, 0x7FFFFFF1);
    bytes.pop_back();
    const std::optional<Sound> sound = CheckWav(bytes);
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->dataOffset, 56u);
    EXPECT_EQ(sound->dataSize % 4, 0u) << "whole sample frames only";
    EXPECT_LE(sound->dataOffset + sound->dataSize, sound->bytes.size());
}

TEST(VoiceSoundHeader, RefusesWavsThePlayerCannotTake) {
    const std::vector<std::pair<const char*, std::function<void(std::vector<std::uint8_t>&)>>>
        damages{
            {"not RIFF", [](auto& b) { b[0] = 'X'; }},
            {"not WAVE", [](auto& b) { b[8] = 'X'; }},
            {"float samples", [](auto& b) { Put16(b, 20, 3); }},
            {"three channels", [](auto& b) { Put16(b, 22, 3); }},
            {"24 bits", [](auto& b) { Put16(b, 34, 24); }},
            {"block size wrong",
             [](auto& b) {
                 Put16(b, 32, 3);
                 Put32(b, 28, 11025 * 3);  // the byte rate that block size gives
             }},
            {"byte rate wrong", [](auto& b) { Put32(b, 28, 11025 * 4 + 1); }},
            {"no fmt chunk", [](auto& b) { b[12] = 'X'; }},
            {"no data chunk", [](auto& b) { b[36] = 'X'; }},
            {"empty data", [](auto& b) { b.resize(44); }},
            {"header cut short", [](auto& b) { b.resize(30); }},
            {"chunk size overflowing", [](auto& b) { Put32(b, 16, 0xFFFFFFFF); }},
        };
    for (const auto& [what, damage] : damages) {
        std::vector<std::uint8_t> bytes = FromFixture("tone_11k_s16_stereo.wav");
        damage(bytes);
        EXPECT_FALSE(CheckWav(bytes)) << what;
    }
}

// The player's buffers grow with the rate a header claims: only real rates are taken, at the
// limits and one past them.
TEST(VoiceSoundHeader, TakesRatesFromOneTo192kHz) {
    for (const auto& [rate, taken] : std::vector<std::pair<std::uint32_t, bool>>{
             {1, true}, {192000, true}, {0, false}, {192001, false}, {1000000000, false}}) {
        std::vector<std::uint8_t> bytes = FromFixture("tone_11k_s16_stereo.wav");
        Put32(bytes, 24, rate);
        Put32(bytes, 28, rate * 4);  // the byte rate that fits
        EXPECT_EQ(CheckWav(bytes).has_value(), taken) << rate;
    }
}

// A WAV's sound is taken up to 16 MiB; MeasureWav tells how much of a file's start that needs.
TEST(VoiceSoundHeader, TakesAWavsFirst16MiBOfSound) {
    std::vector<std::uint8_t> bytes = FromFixture("tone_11k_s16_stereo.wav");
    bytes.resize(44 + kMaxSoundBytes + 4, 0x11);
    for (const std::size_t claim : {kMaxSoundBytes, kMaxSoundBytes + 4}) {
        Put32(bytes, 40, static_cast<std::uint32_t>(claim));
        const std::optional<Sound> sound = CheckWav(bytes);
        ASSERT_TRUE(sound) << claim;
        EXPECT_EQ(sound->dataSize, kMaxSoundBytes) << claim;
        const auto extent = MeasureWav(std::span(bytes).first(44));
        ASSERT_TRUE(extent) << claim;
        EXPECT_TRUE(extent->known);
        EXPECT_EQ(extent->length, 44 + kMaxSoundBytes) << claim;
    }
}

TEST(VoiceSoundHeader, MeasuresHowMuchOfAWavToRead) {
    const std::vector<std::uint8_t> wav = FromFixture("tone_11k_s16_stereo.wav");
    const std::size_t whole = wav.size();
    std::vector<std::uint8_t> listFirst(wav.begin(), wav.begin() + 12);
    const std::vector<std::uint8_t> list{'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    listFirst.insert(listFirst.end(), list.begin(), list.end());
    listFirst.insert(listFirst.end(), wav.begin() + 12, wav.end());
    // The data chunk first, the format behind it.
    std::vector<std::uint8_t> dataFirst(wav.begin(), wav.begin() + 12);
    dataFirst.insert(dataFirst.end(), wav.begin() + 36, wav.end());
    dataFirst.insert(dataFirst.end(), wav.begin() + 12, wav.begin() + 36);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::size_t given;
        std::optional<WavExtent> extent;
    };
    const Case cases[] = {
        {"nothing yet", wav, 0, WavExtent{12, false}},
        {"the RIFF header", wav, 12, WavExtent{20, false}},
        {"into the format", wav, 30, WavExtent{44, false}},
        {"the header", wav, 44, WavExtent{whole, true}},
        {"a chunk first", listFirst, 30, WavExtent{32, false}},
        {"a chunk first, then the header", listFirst, 56, WavExtent{whole + 12, true}},
        {"the format after the sound", dataFirst, whole, WavExtent{whole, true}},
        {"no WAV", std::vector<std::uint8_t>(44, 'x'), 44, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto extent = MeasureWav(std::span(c.bytes).first(c.given));
        ASSERT_EQ(extent.has_value(), c.extent.has_value()) << c.what;
        if (!extent) continue;
        EXPECT_EQ(extent->length, c.extent->length) << c.what;
        EXPECT_EQ(extent->known, c.extent->known) << c.what;
    }
}

// The format and the sound must begin within the file's first 16 MiB: a chunk before them that
// reaches further would make the header itself that large.
TEST(VoiceSoundHeader, LooksForTheSoundWithinTheFirst16MiB) {
    const std::vector<std::uint8_t> wav = FromFixture("tone_11k_s16_stereo.wav");
    // Chunks begin at even offsets, so 2 past is the next there can be.
    for (const std::size_t past : {0, 2}) {
        // RIFF header, a JUNK chunk, then the format and data chunks; the data chunk's own header
        // ends `past` bytes after the first 16 MiB.
        const std::size_t junk = kMaxSoundBytes - 12 - 8 - 24 - 8 + past;
        std::vector<std::uint8_t> bytes(wav.begin(), wav.begin() + 12);
        const std::vector<std::uint8_t> head{'J', 'U', 'N', 'K', 0, 0, 0, 0};
        bytes.insert(bytes.end(), head.begin(), head.end());
        Put32(bytes, 16, static_cast<std::uint32_t>(junk));
        bytes.resize(bytes.size() + junk);
        bytes.insert(bytes.end(), wav.begin() + 12, wav.end());
        const auto extent = MeasureWav(bytes);
        EXPECT_EQ(extent.has_value(), past == 0) << past;
    }
}

TEST(VoiceSoundHeader, ReadsMp3FirstFrameFacts) {
    const std::optional<Sound> checked = CheckMp3(FromFixture("tone_mpeg1_mono.mp3"));
    ASSERT_TRUE(checked);
    const Sound& mpeg1 = *checked;
    EXPECT_EQ(mpeg1.format, Sound::Format::Mp3);
    EXPECT_EQ(mpeg1.mp3.mpegVersion, 1);
    EXPECT_EQ(mpeg1.sampleRate, 44100u);
    EXPECT_EQ(mpeg1.channels, 1);
    EXPECT_EQ(mpeg1.mp3.bitRate, 64000u);
    EXPECT_EQ(mpeg1.mp3.frameSize, 208u);
    EXPECT_EQ(mpeg1.mp3.samplesPerFrame, 1152);
    EXPECT_EQ(mpeg1.dataOffset, 0u);
    EXPECT_EQ(mpeg1.dataSize, mpeg1.bytes.size());

    const std::optional<Sound> checkedTagged = CheckMp3(FromFixture("tone_mpeg2_id3.mp3"));
    ASSERT_TRUE(checkedTagged);
    const Sound& tagged = *checkedTagged;
    EXPECT_EQ(tagged.mp3.mpegVersion, 2);
    EXPECT_EQ(tagged.sampleRate, 22050u);
    EXPECT_EQ(tagged.channels, 2);
    EXPECT_EQ(tagged.mp3.bitRate, 32000u);
    EXPECT_EQ(tagged.mp3.samplesPerFrame, 576);
    ASSERT_GT(tagged.dataOffset, 10u);
    EXPECT_EQ(tagged.bytes[tagged.dataOffset], 0xFF);
    EXPECT_EQ(std::memcmp(&tagged.bytes[tagged.dataOffset + tagged.dataSize], "TAG", 3), 0)
        << "the ID3v1 tag is left out";
}

TEST(VoiceSoundHeader, RefusesWhatIsNoMpegLayer3) {
    const std::vector<std::pair<const char*, std::function<void(std::vector<std::uint8_t>&)>>>
        damages{
            {"MPEG-2.5", [](auto& b) { b[1] &= 0xE7; }},
            {"layer II", [](auto& b) { b[1] = (b[1] & 0xF9) | 0x04; }},
            {"free format", [](auto& b) { b[2] &= 0x0F; }},
            {"bad bit rate", [](auto& b) { b[2] |= 0xF0; }},
            {"reserved sample rate", [](auto& b) { b[2] |= 0x0C; }},
            {"one frame cut short", [](auto& b) { b.resize(100); }},
            {"text", [](auto& b) { b.assign(300, 'a'); }},
            {"sync bytes only", [](auto& b) { b.assign(300, 0xFF); }},
        };
    for (const auto& [what, damage] : damages) {
        const std::vector<std::uint8_t> bytes = FromFixture("tone_mpeg1_mono.mp3");
        // Every frame damaged alike, so that no later one is taken for the first.
        std::vector<std::uint8_t> frame(bytes.begin(), bytes.begin() + 208);
        damage(frame);
        std::vector<std::uint8_t> damaged = frame;
        if (frame.size() == 208) damaged.insert(damaged.end(), frame.begin(), frame.end());
        EXPECT_FALSE(CheckMp3(damaged)) << what;
    }
    EXPECT_FALSE(CheckMp3({}));
    EXPECT_FALSE(CheckWav({}));
}

// Tags and junk before the frames: only a header that the next frame confirms is the first, and
// an ID3v2 tag's size is read in its own seven bits a byte.
TEST(VoiceSoundHeader, FindsTheFirstFramePastFalseSyncsAndLongTags) {
    const std::vector<std::uint8_t> frames = FromFixture("tone_mpeg1_mono.mp3");
    const std::vector<std::uint8_t> falseSync{0xFF, 0xFB, 0x90, 0x44, 0x00, 0x12, 0x34, 0x56};
    // A tag of 300 bytes: 0x00 0x00 0x02 0x2C in seven bits a byte, 556 as a plain number.
    std::vector<std::uint8_t> tag{'I', 'D', '3', 3, 0, 0, 0x00, 0x00, 0x02, 0x2C};
    tag.resize(10 + 300, 0);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> before;
    };
    const Case cases[] = {
        {"a false sync", falseSync},
        {"a tag over 127 bytes", tag},
        {"a tag, then a false sync",
         [&] {
             std::vector<std::uint8_t> both = tag;
             both.insert(both.end(), falseSync.begin(), falseSync.end());
             return both;
         }()},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes = c.before;
        bytes.insert(bytes.end(), frames.begin(), frames.end());
        const std::optional<Sound> sound = CheckMp3(bytes);
        ASSERT_TRUE(sound) << c.what;
        EXPECT_EQ(sound->dataOffset, c.before.size()) << c.what;
        EXPECT_EQ(sound->dataSize, frames.size()) << c.what;
        EXPECT_EQ(sound->mp3.bitRate, 64000u) << c.what;
    }
}

}  // namespace
}  // namespace corvane::voices
