// Voices played as the user picks them: decoded through the system's ACM, then played from
// memory on the voices' own threads, never the window's. A recording player checks what would be
// heard and passes it on to the real one, which may stay silent where Wine has no audio device.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <functional>
#include <mutex>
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
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Ne;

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

// Records every call and the thread it came on, and passes it on to the system's player. Held,
// each Stop waits until released, as the system's does for the buffer it plays.
class RecordingPlayer : public platform::SoundPlayer {
public:
    void Play(std::vector<std::uint8_t> wave) override {
        Record([&] { played_.push_back(wave); });
        real_.Play(std::move(wave));
    }
    void Stop() override {
        std::unique_lock lock(mutex_);
        ++stops_;
        threads_.push_back(GetCurrentThreadId());
        changed_.notify_all();
        changed_.wait(lock, [&] { return !held_; });
        lock.unlock();
        real_.Stop();
    }

    std::vector<Wave> played() const {
        std::lock_guard lock(mutex_);
        return played_;
    }
    int stops() const {
        std::lock_guard lock(mutex_);
        return stops_;
    }
    std::vector<DWORD> threads() const {
        std::lock_guard lock(mutex_);
        return threads_;
    }
    void Hold(bool held) {
        std::lock_guard lock(mutex_);
        held_ = held;
        changed_.notify_all();
    }

private:
    void Record(const std::function<void()>& record) {
        std::lock_guard lock(mutex_);
        record();
        threads_.push_back(GetCurrentThreadId());
        changed_.notify_all();
    }

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Wave> played_;
    int stops_ = 0;
    std::vector<DWORD> threads_;
    bool held_ = false;
    platform::SystemSoundPlayer real_;
};

// Records the picks handed over.
class FakeVoices : public gui::VoiceSource {
public:
    void Prepare() override { ++prepared; }
    void Pick(std::string_view token, std::uint32_t) override { tokens.emplace_back(token); }
    std::vector<std::string> tokens;
    int prepared = 0;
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
    // As the system's, but from the call failFrom on claims to have used more input than it was
    // given, or made more output than there was room for.
    static MMRESULT WINAPI OverclaimingInput(HACMSTREAM stream, LPACMSTREAMHEADER header,
                                             DWORD flags) {
        const MMRESULT result = platform::LoadAcm().convert(stream, header, flags);
        if (++calls >= failFrom) header->cbSrcLengthUsed = header->cbSrcLength + 1;
        return result;
    }
    static MMRESULT WINAPI OverclaimingOutput(HACMSTREAM stream, LPACMSTREAMHEADER header,
                                              DWORD flags) {
        const MMRESULT result = platform::LoadAcm().convert(stream, header, flags);
        if (++calls >= failFrom) header->cbDstLengthUsed = header->cbDstLength + 2;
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

// A decoder's claim past the buffers it was given is taken as a failure there, never believed.
TEST(PlayableWaveTest, ADecoderThatClaimsMoreThanItsBuffersHoldFailsThere) {
    const voices::Sound voice = Mp3("voice_long.mp3");
    AcmStandIn::failFrom = 3;
    const std::optional<WaveFacts> failed = FactsOf(
        platform::DecodeMp3With(AcmStandIn::With(AcmStandIn::Failing), StreamOf(voice), {}));
    ASSERT_TRUE(failed);
    const struct {
        const char* name;
        decltype(&acmStreamConvert) convert;
    } cases[] = {{"more input used than given", AcmStandIn::OverclaimingInput},
                 {"more output made than room for", AcmStandIn::OverclaimingOutput}};
    for (const auto& c : cases) {
        AcmStandIn::failFrom = 3;
        const std::optional<Wave> wave =
            platform::DecodeMp3With(AcmStandIn::With(c.convert), StreamOf(voice), {});
        EXPECT_EQ(FactsOf(wave), failed) << c.name;
        AcmStandIn::failFrom = 1;
        EXPECT_FALSE(platform::DecodeMp3With(AcmStandIn::With(c.convert), StreamOf(voice), {}))
            << c.name << ", from the first piece on";
    }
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

// The window's side of a pick: which token it hands over, and when.
class VoicePickTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        program.UseVoices(voices);
    }
    // The window goes before the voices it uses.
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
};

TEST_F(VoicePickTest, RestoringAFileAtStartPlaysNothingAndPreparesTheVoicesOnceShown) {
    WriteMenuFile(StandardFile());
    Start();
    EXPECT_TRUE(PumpUntil([&] { return voices.prepared > 0; }));
    EXPECT_EQ(voices.prepared, 1);
    EXPECT_THAT(voices.tokens, IsEmpty());
}

TEST_F(VoicePickTest, APickHandsOverTheEntrysTokenAndAgainWhenPickedAgain) {
    WriteMenuFile(StandardFile());
    Start();
    Choose(3, 7);
    EXPECT_THAT(voices.tokens, ElementsAre(DefaultVsayList(8)));
    // The list opened again and the same entry chosen.
    Notify(3, CBN_DROPDOWN);
    Notify(3, CBN_SELENDOK);
    EXPECT_THAT(voices.tokens, ElementsAre(DefaultVsayList(8), DefaultVsayList(8)));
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
        const std::size_t before = voices.tokens.size();
        SendMessageW(SlotBox(6), CB_SETCURSEL, static_cast<WPARAM>(c.position), 0);
        for (int code : c.codes) Notify(6, code);
        EXPECT_EQ(voices.tokens.size() - before, c.plays) << c.name;
    }
}

TEST_F(VoicePickTest, MovingTheSelectionWithTheKeyboardPlaysEachEntry) {
    WriteMenuFile(StandardFile());
    Start();
    SetFocus(SlotBox(5));
    Press(VK_DOWN);
    Press(VK_UP);
    EXPECT_THAT(voices.tokens, ElementsAre(DefaultVsayList(6), DefaultVsayList(5)));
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
}

// The whole road: the game's archive, its voice script and sounds, found, decoded and played,
// and the sound device called on the voices' own thread alone.
class GameVoicePickTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        program.UseVoices(voices);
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

    RecordingPlayer* player = new RecordingPlayer;  // the voices' own
    gui::GameVoices voices{platform::SystemGameFiles(),
                           std::unique_ptr<platform::SoundPlayer>(player)};
};

TEST_F(GameVoicePickTest, APickPlaysTheGamesOwnVoiceAndACommandItLacksCutsItOff) {
    ASSERT_EQ(DefaultVsayList(1), "advance");
    ASSERT_EQ(DefaultVsayList(2), "affirmative");
    Start();
    Choose(4, 0);
    ASSERT_TRUE(PumpUntil([&] { return player->played().size() == 1; }));
    Choose(4, 1);
    ASSERT_TRUE(PumpUntil([&] { return player->played().size() == 2; }));
    const std::vector<Wave> played = player->played();
    const std::optional<WaveFacts> mp3 = FactsOf(played[0]);
    ASSERT_TRUE(mp3);
    EXPECT_EQ(*mp3, (WaveFacts{1, 1, 16, 44100, mp3->dataSize}));
    ExpectDecodedLength(*mp3, kMpeg1Samples, 1152);
    EXPECT_EQ(FactsOf(played[1]), (WaveFacts{1, 1, 8, 8000, 400}));
    const int stops = player->stops();
    Choose(4, 2);
    EXPECT_TRUE(PumpUntil([&] { return player->stops() > stops; })) << "the voice playing stops";
    PumpUntil([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_EQ(player->played().size(), 2u) << "the script has no voice for that command";
    EXPECT_THAT(services.messages, IsEmpty());
    EXPECT_THAT(player->threads(), Each(Ne(GetCurrentThreadId()))) << "the window's thread";
}

constexpr wchar_t kHeapChecked[] = L"CORVANE_HEAP_CHECKED";

// A thread that crashes ends the process at once, without the system's debugger.
LONG WINAPI EndAtOnce(EXCEPTION_POINTERS*) {
    TerminateProcess(GetCurrentProcess(), 3);
    return EXCEPTION_EXECUTE_HANDLER;
}

bool InHeapCheckedProcess() { return GetEnvironmentVariableW(kHeapChecked, nullptr, 0) > 0; }

// Sets an environment variable for the processes started while it lives.
class ScopedVariable {
public:
    ScopedVariable(const wchar_t* name, const wchar_t* value) : name_(name) {
        wchar_t before[256];
        const DWORD length = GetEnvironmentVariableW(name, before, 256);
        if (length > 0 && length < 256) before_ = std::wstring(before, length);
        SetEnvironmentVariableW(name, value);
    }
    ~ScopedVariable() { SetEnvironmentVariableW(name_, before_ ? before_->c_str() : nullptr); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const wchar_t* name_;
    std::optional<std::wstring> before_;
};

// Runs the test under way again, alone, in a process of its own under Wine's heap checks, which
// fill a block as it is freed, and expects it to pass there.
void ExpectPassesHeapChecked(const std::filesystem::path& folder) {
    const ::testing::TestInfo& test = *::testing::UnitTest::GetInstance()->current_test_info();
    const std::string filter = std::string(test.test_suite_name()) + "." + test.name();
    wchar_t exe[MAX_PATH] = {};
    ASSERT_GT(GetModuleFileNameW(nullptr, exe, MAX_PATH), 0u);
    std::wstring command = L"\"" + std::wstring(exe) + L"\" --gtest_filter=" +
                           std::wstring(filter.begin(), filter.end());
    const std::filesystem::path log = folder / "heap_checked.txt";
    SECURITY_ATTRIBUTES inherited{sizeof(inherited), nullptr, TRUE};
    HANDLE output = CreateFileW(log.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited,
                                CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(output, INVALID_HANDLE_VALUE);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = startup.hStdError = output;
    PROCESS_INFORMATION process{};
    BOOL started = FALSE;
    {
        const ScopedVariable checked(kHeapChecked, L"1");
        const ScopedVariable heap(L"WINEDEBUG", L"warn+heap");
        started = CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                 nullptr, &startup, &process);
    }
    CloseHandle(output);
    ASSERT_TRUE(started);
    const bool ended = WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0;
    if (!ended) TerminateProcess(process.hProcess, 1);
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    const std::string text = ReadBytes(log);
    EXPECT_TRUE(ended);
    EXPECT_EQ(code, 0u) << text.substr(text.size() > 4000 ? text.size() - 4000 : 0);
    EXPECT_THAT(text, HasSubstr("[  PASSED  ] 1 test."));
}

// The game's archive through a gate that holds each open while `holding`, and a player whose
// Stop waits while held: the window, its picks and the end of the program wait for neither.
class HeldVoicesTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        WriteMenuFile(StandardFile());
        files->Put("base\\game_base.pk3", std::string(EmbeddedFile("game_base.pk3")));
    }
    void TearDown() override {
        form.reset();
        gate->Release();
        Pump();
    }
    // Waits until the player has been handed `count` sounds.
    bool AwaitPlayed(std::size_t count) {
        return PumpUntil([&] { return player->played().size() >= count; });
    }

    // Left behind on purpose: threads that were not waited for may use them later.
    MemoryGameFiles* files = new MemoryGameFiles;
    std::atomic<bool>* holding = new std::atomic<bool>(true);
    GatedGameFiles* gate = new GatedGameFiles(
        *files, [holding = holding](const std::string&) { return holding->load(); });
    RecordingPlayer* player = new RecordingPlayer;  // the voices' own
};

TEST_F(HeldVoicesTest, TheWindowAnswersWhileAPickIsStillBeingFound) {
    gui::GameVoices voices(*gate, std::unique_ptr<platform::SoundPlayer>(player));
    program.UseVoices(voices);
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

// Not when the new voice is found: the read of its sound is still held.
TEST_F(HeldVoicesTest, APickCutsOffTheVoicePlayingAtOnce) {
    *holding = false;
    gui::GameVoices voices(*gate, std::unique_ptr<platform::SoundPlayer>(player));
    program.UseVoices(voices);
    Start();
    Choose(4, 0);
    ASSERT_TRUE(AwaitPlayed(1));
    const int stops = player->stops();
    *holding = true;
    Choose(4, 1);
    ASSERT_TRUE(gate->AwaitHeld());
    EXPECT_TRUE(PumpUntil([&] { return player->stops() > stops; }));
    gate->Release();
    EXPECT_TRUE(AwaitPlayed(2));
}

// A device that waits, as Wine's does for the buffer it plays: the picks return at once, and
// once it is back only the latest pick's voice plays.
TEST_F(HeldVoicesTest, PicksNeverWaitForTheSoundDevice) {
    *holding = false;
    gui::GameVoices voices(*gate, std::unique_ptr<platform::SoundPlayer>(player));
    program.UseVoices(voices);
    Start();
    Choose(4, 0);
    ASSERT_TRUE(AwaitPlayed(1));
    player->Hold(true);
    // Should a pick wait for the device after all, it is let go after a while.
    HANDLE picked = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::atomic<bool> released = false;
    std::thread watchdog([&] {
        if (WaitForSingleObject(picked, 10000) == WAIT_TIMEOUT) {
            released = true;
            player->Hold(false);
        }
    });
    const int stops = player->stops();
    Choose(4, 2);  // no voice: the device is only asked to stop
    EXPECT_TRUE(PumpUntil([&] { return player->stops() > stops; }));
    Choose(4, 0);
    Choose(4, 1);
    EXPECT_FALSE(released) << "a pick waited for the device";
    SetEvent(picked);
    watchdog.join();
    CloseHandle(picked);
    player->Hold(false);
    ASSERT_TRUE(AwaitPlayed(2));
    PumpUntil([] { return false; }, std::chrono::milliseconds(300));
    const std::vector<Wave> played = player->played();
    EXPECT_EQ(played.size(), 2u);
    EXPECT_EQ(FactsOf(played.back()), (WaveFacts{1, 1, 8, 8000, 400})) << "the latest pick's";
}

// Both threads stuck, in a read and in the device: the end does not wait for them, and what
// they still use stays theirs. Run in a process whose heap Wine checks, where a freed block is
// filled at once: a thread that went on using one would crash every time, not only when the
// block happens to be reused.
TEST_F(HeldVoicesTest, TheVoicesAreLeftBehindWhenTheyHoldUpTheEnd) {
    if (!InHeapCheckedProcess()) {
        ExpectPassesHeapChecked(folder.path());
        return;
    }
    SetUnhandledExceptionFilter(EndAtOnce);
    *holding = false;
    auto* voices = new gui::GameVoices(*gate, std::unique_ptr<platform::SoundPlayer>(player));
    voices->Pick("advance", 0);
    ASSERT_TRUE(PumpUntil([&] { return player->played().size() == 1; }));
    player->Hold(true);
    *holding = true;
    voices->Pick("affirmative", 0);
    ASSERT_TRUE(gate->AwaitHeld());
    ASSERT_TRUE(PumpUntil([&] { return player->stops() > 0; }));
    // Should the end wait for them after all, they are let go after a while.
    HANDLE ended = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::atomic<bool> released = false;
    std::thread watchdog([&] {
        if (WaitForSingleObject(ended, 10000) == WAIT_TIMEOUT) {
            released = true;
            gate->Release();
            player->Hold(false);
        }
    });
    delete voices;
    EXPECT_FALSE(released) << "the end waited for the threads";
    SetEvent(ended);
    watchdog.join();
    CloseHandle(ended);
    // Let go, both go on with what they hold: the player's thread stops the device once more
    // as it ends.
    const int stops = player->stops();
    gate->Release();
    player->Hold(false);
    EXPECT_TRUE(PumpUntil([&] { return player->stops() > stops; }));
}

}  // namespace
}  // namespace corvane::testing
