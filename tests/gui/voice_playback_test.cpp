// Voices played as the user picks them: decoded through the system's ACM, then played from
// memory. A recording player checks what would be heard and passes it on to the real one, which
// may stay silent where Wine has no audio device.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/memory_game_files.h"
#include "gui/gui_test_support.h"
#include "platform/acm_win.h"
#include "platform/game_files.h"
#include "platform/sound_player_win.h"
#include "voices/sound_header.h"
#include "windows/game_voices.h"
#include "windows/voice_playback.h"

namespace corvane::testing {
namespace {
using namespace gui::form1;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// What a WAV image says about itself: its format and the size of its samples.
struct WaveFacts {
    std::uint16_t format = 0, channels = 0, bits = 0;
    std::uint32_t rate = 0, dataSize = 0;
    bool operator==(const WaveFacts&) const = default;
};

std::uint32_t Little(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = value << 8 | b.at(at + i);
    return value;
}

// Walks the chunks as a player does; a malformed image gives no facts.
std::optional<WaveFacts> FactsOf(const std::vector<std::uint8_t>& wave) {
    if (wave.size() < 12 || std::memcmp(wave.data(), "RIFF", 4) != 0 ||
        std::memcmp(wave.data() + 8, "WAVE", 4) != 0 || Little(wave, 4, 4) + 8 != wave.size()) {
        return std::nullopt;
    }
    WaveFacts facts;
    bool data = false;
    for (std::size_t at = 12; at + 8 <= wave.size();) {
        const std::uint32_t size = Little(wave, at + 4, 4);
        if (at + 8 + size > wave.size()) return std::nullopt;
        if (std::memcmp(wave.data() + at, "fmt ", 4) == 0) {
            facts.format = static_cast<std::uint16_t>(Little(wave, at + 8, 2));
            facts.channels = static_cast<std::uint16_t>(Little(wave, at + 10, 2));
            facts.rate = Little(wave, at + 12, 4);
            facts.bits = static_cast<std::uint16_t>(Little(wave, at + 22, 2));
        } else if (std::memcmp(wave.data() + at, "data", 4) == 0) {
            facts.dataSize = size;
            data = true;
        }
        at += 8 + size + (size & 1);
    }
    return data ? std::optional(facts) : std::nullopt;
}

std::optional<WaveFacts> FactsOf(const std::optional<std::vector<std::uint8_t>>& wave) {
    return wave ? FactsOf(*wave) : std::nullopt;
}

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

using Wave = std::vector<std::uint8_t>;

// The fixture tones: MPEG-2 at 22,050 Hz stereo behind an ID3v2 tag, and MPEG-1 at 44,100 Hz
// mono, made from this many samples a channel.
constexpr std::uint32_t kMpeg2Samples = 4410, kMpeg1Samples = 8820;

voices::Sound Mp3(std::string_view fixture) {
    std::optional<voices::Sound> sound = voices::CheckMp3(Bytes(EmbeddedFile(fixture)));
    EXPECT_TRUE(sound) << fixture;
    return sound ? *sound : voices::Sound{};
}

voices::Sound ToneMp3() { return Mp3("tone_mpeg2_id3.mp3"); }

// The frames of an MP3 from its first on, each told by its header.
std::size_t FrameCount(const voices::Sound& sound) {
    std::size_t frames = 0;
    for (std::size_t at = sound.dataOffset; at + 4 <= sound.dataOffset + sound.dataSize; ++frames)
        at += sound.mp3.frameSize + ((sound.bytes[at + 2] >> 1) & 1);
    return frames;
}

// Samples a channel in a decoded tone made from `source` samples: the encoder adds its delay and
// padding, a decoder may take its own delay off again.
void ExpectDecodedLength(const WaveFacts& facts, std::uint32_t source, std::uint32_t frame) {
    const std::uint32_t samples = facts.dataSize / (2 * facts.channels);
    EXPECT_GE(samples, source - frame) << samples;
    EXPECT_LE(samples, source + 4 * frame) << samples;
}

// 8-bit stereo WAV with a chunk of its own before the samples, and the samples' bytes.
voices::Sound StereoWav(const std::vector<std::uint8_t>& samples) {
    std::vector<std::uint8_t> file = Bytes("RIFF....WAVEfmt ");
    const std::uint8_t fmt[] = {16, 0, 0,    0,    1, 0, 2, 0, 0x11, 0x2B,
                                0,  0, 0x22, 0x56, 0, 0, 2, 0, 8,    0};
    file.insert(file.end(), std::begin(fmt), std::end(fmt));
    const std::vector<std::uint8_t> list = Bytes("LIST\4\0\0\0INFO");
    file.insert(file.end(), list.begin(), list.end());
    const std::vector<std::uint8_t> data = Bytes("data");
    file.insert(file.end(), data.begin(), data.end());
    for (int i = 0; i < 4; ++i) file.push_back(static_cast<std::uint8_t>(samples.size() >> 8 * i));
    voices::Sound sound;
    sound.dataOffset = file.size();
    file.insert(file.end(), samples.begin(), samples.end());
    sound.format = voices::Sound::Format::Wav;
    sound.bytes = file;
    sound.channels = 2;
    sound.sampleRate = 11025;
    sound.dataSize = samples.size();
    sound.bitsPerSample = 8;
    sound.blockAlign = 2;
    return sound;
}

// Records every sound and passes it on to the system's player.
class RecordingPlayer : public platform::SoundPlayer {
public:
    void Play(std::vector<std::uint8_t> wave) override {
        played.push_back(wave);
        real_.Play(std::move(wave));
    }
    void Stop() override {
        ++stops;
        real_.Stop();
    }
    std::vector<std::vector<std::uint8_t>> played;
    int stops = 0;

private:
    platform::SystemSoundPlayer real_;
};

// The tone for every token the script would know, ready at once; records what was asked for.
class FakeVoices : public gui::VoiceSource {
public:
    void Listen(std::function<void()> ready) override { ready_ = std::move(ready); }
    void Prepare() override { ++prepared; }
    void Pick(std::string_view token, std::uint32_t) override {
        tokens.emplace_back(token);
        sound_.reset();
        if (silent || !ready_) return;
        sound_ = gui::PlayableWave(ToneMp3());
        ready_();
    }
    std::optional<std::vector<std::uint8_t>> TakeSound() override {
        return std::exchange(sound_, std::nullopt);
    }
    std::vector<std::string> tokens;
    int prepared = 0;
    bool silent = false;

private:
    std::function<void()> ready_;
    std::optional<std::vector<std::uint8_t>> sound_;
};

// The system's own functions, but for a convert that fails from its nth call on, or one that
// makes a full buffer of silence from every piece.
struct AcmStandIn {
    static inline int failFrom = 0;
    static inline int calls = 0;
    static MMRESULT WINAPI Failing(HACMSTREAM stream, LPACMSTREAMHEADER header, DWORD flags) {
        if (++calls >= failFrom) return MMSYSERR_ERROR;
        return platform::LoadAcm().convert(stream, header, flags);
    }
    static MMRESULT WINAPI Endless(HACMSTREAM, LPACMSTREAMHEADER header, DWORD) {
        ++calls;
        std::memset(header->pbDst, 0, header->cbDstLength);
        header->cbSrcLengthUsed = 0;
        header->cbDstLengthUsed = header->cbDstLength;
        header->fdwStatus |= ACMSTREAMHEADER_STATUSF_DONE;
        return MMSYSERR_NOERROR;
    }
    // As a decoder that keeps the last frame it made until a call makes nothing new: only a
    // caller that goes on calling with the end flag hears all of it.
    static inline std::vector<std::uint8_t> held;
    static MMRESULT WINAPI HoldingBack(HACMSTREAM stream, LPACMSTREAMHEADER header, DWORD flags) {
        const MMRESULT result = platform::LoadAcm().convert(stream, header, flags);
        if (result != MMSYSERR_NOERROR) return result;
        std::vector<std::uint8_t> out = std::exchange(held, {});
        const bool more = header->cbDstLengthUsed > 0;
        out.insert(out.end(), header->pbDst, header->pbDst + header->cbDstLengthUsed);
        if (more) {
            const std::size_t keep = std::min<std::size_t>(out.size(), 1152);
            held.assign(out.end() - keep, out.end());
            out.resize(out.size() - keep);
        }
        std::memcpy(header->pbDst, out.data(), out.size());
        header->cbDstLengthUsed = static_cast<DWORD>(out.size());
        return result;
    }
    static platform::Acm With(decltype(&acmStreamConvert) convert) {
        calls = 0;
        held.clear();
        platform::Acm acm = platform::LoadAcm();
        acm.convert = convert;
        return acm;
    }
};

platform::Mp3Stream StreamOf(const voices::Sound& sound) {
    return {std::span(sound.bytes).subspan(sound.dataOffset, sound.dataSize), sound.mp3};
}

TEST(PlayableWaveTest, DecodesAnMp3ThroughAcmToPcmOfItsLength) {
    const std::optional<WaveFacts> facts = FactsOf(gui::PlayableWave(ToneMp3()));
    ASSERT_TRUE(facts);
    EXPECT_EQ(*facts, (WaveFacts{1, 2, 16, 22050, facts->dataSize}));
    ExpectDecodedLength(*facts, kMpeg2Samples, 576);
}

// More than two of the decoder's pieces of input: every one is fed, and what the decoder holds
// back is drained at the end.
TEST(PlayableWaveTest, DecodesALongMp3ToTheLengthOfItsFrames) {
    const voices::Sound voice = Mp3("voice_long.mp3");
    ASSERT_GT(voice.dataSize, 64u * 1024);
    const std::optional<WaveFacts> facts = FactsOf(gui::PlayableWave(voice));
    ASSERT_TRUE(facts);
    EXPECT_EQ(*facts, (WaveFacts{1, 1, 16, 22050, facts->dataSize}));
    const std::uint32_t samples = facts->dataSize / 2;
    const std::uint32_t framed = static_cast<std::uint32_t>(FrameCount(voice)) * 576;
    EXPECT_GE(samples, 220500u) << "the source's 10 seconds";
    EXPECT_GE(samples + 576, framed) << samples;
    EXPECT_LE(samples, framed) << samples;
    const std::optional<Wave> drained =
        platform::DecodeMp3With(AcmStandIn::With(AcmStandIn::HoldingBack), StreamOf(voice), {});
    EXPECT_EQ(FactsOf(drained), facts) << "from a decoder that holds back its last frame";
}

// Where the decoder fails midway, as some do on a damaged frame, what came before plays; a voice
// longer than the cap plays its first part, and the input stops being fed there.
TEST(PlayableWaveTest, PlaysWhatWasDecodedBeforeAFailureAndNoMoreThanTheCap) {
    const voices::Sound voice = Mp3("voice_long.mp3");
    AcmStandIn::failFrom = 2;
    const auto failing = AcmStandIn::With(AcmStandIn::Failing);
    const std::optional<WaveFacts> partial =
        FactsOf(platform::DecodeMp3With(failing, StreamOf(voice), {}));
    ASSERT_TRUE(partial);
    EXPECT_GT(partial->dataSize, 0u);
    EXPECT_LT(partial->dataSize, 220500u * 2);

    AcmStandIn::failFrom = 1;
    EXPECT_FALSE(
        platform::DecodeMp3With(AcmStandIn::With(AcmStandIn::Failing), StreamOf(voice), {}));

    const auto endless = AcmStandIn::With(AcmStandIn::Endless);
    const Wave capped = platform::DecodeMp3With(endless, StreamOf(voice), {}).value_or(Wave{});
    const std::optional<WaveFacts> facts = FactsOf(capped);
    ASSERT_TRUE(facts);
    EXPECT_EQ(facts->dataSize, platform::kMaxPcmBytes);
    EXPECT_EQ(capped.size(), platform::kMaxPcmBytes + 44);

    int asked = 0;
    EXPECT_FALSE(platform::DecodeMp3With(endless, StreamOf(voice), [&] { return ++asked > 3; }))
        << "given up when cancelled";
}

TEST(PlayableWaveTest, PlaysAWavsOwnSamplesAsTheyAre) {
    const std::vector<std::uint8_t> samples{1, 2, 3, 4, 5, 6};
    const Wave wave = gui::PlayableWave(StereoWav(samples)).value_or(Wave{});
    EXPECT_EQ(FactsOf(wave), (WaveFacts{1, 2, 8, 11025, 6}));
    EXPECT_EQ(std::vector(wave.end() - 6, wave.end()), samples);
}

TEST(PlayableWaveTest, GivesNothingForWhatCannotBeDecoded) {
    voices::Sound noise = ToneMp3();
    for (std::size_t i = 0; i < noise.bytes.size(); ++i) noise.bytes[i] = std::uint8_t(i * 37);
    EXPECT_FALSE(gui::PlayableWave(noise));
    voices::Sound past = ToneMp3();
    past.dataSize = past.bytes.size() - past.dataOffset + 1;
    EXPECT_FALSE(gui::PlayableWave(past)) << "facts beyond the bytes";
}

// The system's player is quiet, and shows nothing, for what it cannot play.
TEST(SystemSoundPlayerTest, PlaysStopsAndStaysQuietForWhatItCannotPlay) {
    platform::SystemSoundPlayer player;
    player.Play(gui::PlayableWave(ToneMp3()).value_or(Wave{}));
    player.Play(Bytes("RIFF\4\0\0\0WAVE"));
    player.Play({});
    player.Stop();
    player.Stop();
    EXPECT_THAT(ThreadWindows(L"#32770"), IsEmpty()) << "no box";
}

MenuSelection StandardFile() {
    MenuSelection s;
    s.mode = MenuMode::Single;
    s.voiceSet = VoiceSet::Standard;
    for (int i = 0; i < kSlotCount; ++i) {
        s.slots[i].position = static_cast<std::int16_t>(i);
        s.slots[i].text = DefaultItemList(static_cast<std::int16_t>(i + 1));
    }
    return s;
}

class VoicePickTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        program.UseVoices(voices, player);
    }
    // The window goes before the voices and the player it uses.
    void TearDown() override {
        form.reset();
        Pump();
    }
    void Notify(int slot, int code) {
        SendMessageW(form->hwnd(), WM_COMMAND, MAKEWPARAM(kCombo + slot, code),
                     reinterpret_cast<LPARAM>(SlotBox(slot)));
        Pump();
    }

    FakeVoices voices;
    RecordingPlayer player;
};

TEST_F(VoicePickTest, RestoringAFileAtStartPlaysNothingAndPreparesTheVoicesOnceShown) {
    WriteMenuFile(StandardFile());
    Start();
    EXPECT_TRUE(PumpUntil([&] { return voices.prepared > 0; }));
    EXPECT_EQ(voices.prepared, 1);
    EXPECT_THAT(voices.tokens, IsEmpty());
    EXPECT_THAT(player.played, IsEmpty());
}

TEST_F(VoicePickTest, APickPlaysTheEntrysDecodedVoiceAndAgainWhenPickedAgain) {
    WriteMenuFile(StandardFile());
    Start();
    Choose(3, 7);
    ASSERT_EQ(player.played.size(), 1u);
    const std::optional<WaveFacts> facts = FactsOf(player.played[0]);
    ASSERT_TRUE(facts);
    EXPECT_EQ(*facts, (WaveFacts{1, 2, 16, 22050, facts->dataSize}));
    ExpectDecodedLength(*facts, kMpeg2Samples, 576);
    // The list opened again and the same entry chosen.
    Notify(3, CBN_DROPDOWN);
    Notify(3, CBN_SELENDOK);
    EXPECT_THAT(voices.tokens, ElementsAre(DefaultVsayList(8), DefaultVsayList(8)));
    EXPECT_EQ(player.played.size(), 2u);
    EXPECT_GE(player.stops, 2) << "each pick stops the sound before";
    EXPECT_EQ(form->ReadSelection().slots[2].position, 7);
    EXPECT_THAT(services.messages, IsEmpty());
}

// Windows and Wine tell a pick in different orders and words; each pick plays once.
TEST_F(VoicePickTest, EachPickPlaysOnceWhateverTheListTellsOfIt) {
    struct Case {
        const char* name;
        int position;  // selected before the notifications
        std::vector<int> codes;
        std::size_t plays;
    };
    const Case cases[] = {
        {"change, then end of choice", 3, {CBN_SELCHANGE, CBN_SELENDOK}, 1},
        {"end of choice, then change", 4, {CBN_SELENDOK, CBN_SELCHANGE}, 1},
        {"the same entry from the opened list", 4, {CBN_DROPDOWN, CBN_SELENDOK, CBN_CLOSEUP}, 1},
        {"the same entry, told as a change", 4, {CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK}, 1},
        {"the list opened and left", 4, {CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP}, 0},
        {"another entry from the opened list", 9, {CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK}, 1},
    };
    WriteMenuFile(StandardFile());
    Start();
    for (const Case& c : cases) {
        const std::size_t before = player.played.size();
        SendMessageW(SlotBox(6), CB_SETCURSEL, static_cast<WPARAM>(c.position), 0);
        for (int code : c.codes) Notify(6, code);
        EXPECT_EQ(player.played.size() - before, c.plays) << c.name;
    }
}

TEST_F(VoicePickTest, MovingTheSelectionWithTheKeyboardPlaysEachEntry) {
    WriteMenuFile(StandardFile());
    Start();
    SetFocus(SlotBox(5));
    Press(VK_DOWN);
    Press(VK_UP);
    EXPECT_THAT(voices.tokens, ElementsAre(DefaultVsayList(6), DefaultVsayList(5)));
    EXPECT_EQ(player.played.size(), 2u);
    EXPECT_EQ(GetFocus(), SlotBox(5));
    // In the opened list: a move plays, Enter takes the entry without playing it twice; the list
    // opened again and Enter picks the same entry again.
    for (int opening = 0; opening < 2; ++opening) {
        Press(VK_F4);
        ASSERT_TRUE(SendMessageW(SlotBox(5), CB_GETDROPPEDSTATE, 0, 0));
        if (opening == 0) Press(VK_DOWN);
        Press(VK_RETURN);
    }
    EXPECT_THAT(voices.tokens, ElementsAre(DefaultVsayList(6), DefaultVsayList(5),
                                           DefaultVsayList(6), DefaultVsayList(6)));
    EXPECT_THAT(services.messages, IsEmpty()) << "Enter in the opened list does not run OK";
}

TEST_F(VoicePickTest, AVoiceSetChangePlaysNothingAndLaterPicksTakeTheNewSetsTokens) {
    WriteMenuFile(StandardFile());
    Start();
    Click(kOptVoice + 0);
    EXPECT_THAT(voices.tokens, IsEmpty());
    Choose(1, 40);
    EXPECT_THAT(voices.tokens, ElementsAre(ZarnVsayList(41)));
}

TEST_F(VoicePickTest, TheSamePickAfterTheBoxesAreRefilledPlaysAgain) {
    WriteMenuFile(StandardFile());
    Start();
    SetFocus(SlotBox(5));
    Press(VK_DOWN);  // entry 5 of slot 5, by the keyboard
    Click(kOptVoice + 0);
    Click(kOptVoice + 1);
    SetFocus(SlotBox(5));
    SendMessageW(SlotBox(5), CB_SETCURSEL, 4, 0);
    Press(VK_DOWN);
    EXPECT_THAT(voices.tokens, ElementsAre(DefaultVsayList(6), DefaultVsayList(6)));
    EXPECT_EQ(player.played.size(), 2u);
}

TEST_F(VoicePickTest, NothingToPlayStopsTheSoundAndChangesNothingElse) {
    WriteMenuFile(StandardFile());
    Start();
    Choose(2, 4);
    voices.silent = true;
    const int stops = player.stops;
    Choose(2, 5);
    EXPECT_EQ(player.played.size(), 1u);
    EXPECT_GT(player.stops, stops);
    EXPECT_EQ(form->ReadSelection().slots[1].position, 5);
    EXPECT_THAT(services.messages, IsEmpty());
    EXPECT_EQ(program.loadedWindows(), 1);
}

// The whole road: the game's archive, its voice script and sounds, found, decoded and played.
class GameVoicePickTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        program.UseVoices(voices, player);
        WriteGameMarker();
        // "advance" names an MP3, "affirmative" a WAV of 400 samples at 8,000 Hz.
        std::filesystem::create_directories(folder.path() / "base");
        WriteBytes(folder.path() / "base" / "game_base.pk3", EmbeddedFile("game_base.pk3"));
        WriteMenuFile(StandardFile());
    }
    void TearDown() override {
        form.reset();
        Pump();
    }

    gui::GameVoices voices{platform::SystemGameFiles()};
    RecordingPlayer player;
};

TEST_F(GameVoicePickTest, APickPlaysTheGamesOwnVoiceAndACommandItLacksPlaysNothing) {
    ASSERT_EQ(DefaultVsayList(1), "advance");
    ASSERT_EQ(DefaultVsayList(2), "affirmative");
    Start();
    Choose(4, 0);
    ASSERT_TRUE(PumpUntil([&] { return player.played.size() == 1; }));
    Choose(4, 1);
    ASSERT_TRUE(PumpUntil([&] { return player.played.size() == 2; }));
    const std::optional<WaveFacts> mp3 = FactsOf(player.played[0]);
    ASSERT_TRUE(mp3);
    EXPECT_EQ(*mp3, (WaveFacts{1, 1, 16, 44100, mp3->dataSize}));
    ExpectDecodedLength(*mp3, kMpeg1Samples, 1152);
    EXPECT_EQ(FactsOf(player.played[1]), (WaveFacts{1, 1, 8, 8000, 400}));
    Choose(4, 2);
    PumpUntil([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_EQ(player.played.size(), 2u) << "the script has no voice for that command";
    EXPECT_THAT(services.messages, IsEmpty());
}

// The game's files through a gate that holds every open until it is released: the window and
// the end of the program must not wait for them.
class HeldVoicesTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        WriteMenuFile(StandardFile());
    }
    void TearDown() override {
        form.reset();
        gate->Release();
        Pump();
    }

    // Left behind on purpose: a worker that was not waited for may read through them later.
    MemoryGameFiles* files = new MemoryGameFiles;
    GatedGameFiles* gate = new GatedGameFiles(*files, [](const std::string&) { return true; });
    RecordingPlayer player;
};

TEST_F(HeldVoicesTest, TheWindowAnswersWhileAPickIsStillBeingFound) {
    gui::GameVoices voices(*gate);
    program.UseVoices(voices, player);
    Start();
    std::atomic<bool> answered = false, done = false;
    std::thread asker([&] {
        if (gate->AwaitHeld()) {
            DWORD_PTR result = 0;
            // Generous: a window that waits for the files never answers at all.
            answered =
                SendMessageTimeoutW(form->hwnd(), WM_NULL, 0, 0, SMTO_NORMAL, 5000, &result) != 0;
        }
        gate->Release();
        done = true;
    });
    Choose(1, 0);
    EXPECT_TRUE(PumpUntil([&] { return done.load(); }, std::chrono::seconds(20)));
    asker.join();
    EXPECT_TRUE(answered);
    EXPECT_EQ(form->ReadSelection().slots[0].position, 0);
    form.reset();
}

TEST_F(HeldVoicesTest, TheVoicesAreLeftBehindWhenTheyHoldUpTheEnd) {
    auto* voices = new gui::GameVoices(*gate);
    voices->Pick("advance", 0);
    ASSERT_TRUE(gate->AwaitHeld());
    // Should the end wait for the files after all, they are let go after a while.
    HANDLE ended = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::atomic<bool> released = false;
    std::thread watchdog([&] {
        if (WaitForSingleObject(ended, 10000) == WAIT_TIMEOUT) {
            released = true;
            gate->Release();
        }
    });
    delete voices;
    EXPECT_FALSE(released) << "the end waited for the files";
    SetEvent(ended);
    watchdog.join();
    CloseHandle(ended);
}

}  // namespace
}  // namespace corvane::testing
