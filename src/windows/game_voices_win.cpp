#include "windows/game_voices.h"

#include <windows.h>

#include <string>

#include "voices/voice_library.h"
#include "voices/voice_player.h"
#include "voices/voice_worker.h"
#include "windows/voice_playback.h"

namespace corvane::gui {
namespace {

// Well below the 200 ms in which a closed program is expected to have ended.
constexpr DWORD kStopWait = 120;  // milliseconds

}  // namespace

struct GameVoices::Work final : voices::VoiceWorker::Hands {
    Work(platform::GameFiles& files, std::unique_ptr<platform::SoundPlayer> sound)
        : library(files), worker(library, *this), device(std::move(sound)), player(*device) {}
    Work(gamefiles::GameIndex& index, std::unique_ptr<platform::SoundPlayer> sound)
        : library(index), worker(library, *this), device(std::move(sound)), player(*device) {}

    std::optional<std::vector<std::uint8_t>> Playable(
        const voices::Sound& sound, const gamefiles::Cancelled& cancelled) override {
        return PlayableWave(sound, cancelled);
    }
    void Found(std::uint64_t pick, std::vector<std::uint8_t> wave) override {
        player.Offer(pick, std::move(wave));
    }

    static DWORD WINAPI Find(void* work) {
        static_cast<Work*>(work)->worker.Run();
        return 0;
    }
    static DWORD WINAPI Play(void* work) {
        static_cast<Work*>(work)->player.Run();
        return 0;
    }

    voices::VoiceLibrary library;
    voices::VoiceWorker worker;
    std::unique_ptr<platform::SoundPlayer> device;
    voices::VoicePlayer player;
};

GameVoices::GameVoices(platform::GameFiles& files, std::unique_ptr<platform::SoundPlayer> device)
    : work_(new Work(files, std::move(device))) {}
GameVoices::GameVoices(gamefiles::GameIndex& index, std::unique_ptr<platform::SoundPlayer> device)
    : work_(new Work(index, std::move(device))) {}

GameVoices::~GameVoices() {
    work_->worker.Stop();
    work_->player.Stop();
    HANDLE started[2];
    DWORD count = 0;
    for (void* thread : threads_) {
        if (thread) started[count++] = thread;
    }
    if (count > 0) {
        const DWORD waited = WaitForMultipleObjects(count, started, TRUE, kStopWait);
        for (DWORD i = 0; i < count; ++i) CloseHandle(started[i]);
        // The work stays with the threads, which end with the process.
        if (waited >= WAIT_OBJECT_0 + count) return;
    }
    delete work_;
}

void GameVoices::Prepare() {
    Start();
    work_->worker.Prepare();
}

void GameVoices::Pick(std::string_view token, std::uint32_t choice) {
    Start();
    work_->player.Cut(work_->worker.Pick(std::string(token), choice));
}

// Once; without its thread there are no voices, or they are not heard.
void GameVoices::Start() {
    if (started_) return;
    started_ = true;
    threads_[0] = CreateThread(nullptr, 0, Work::Find, work_, 0, nullptr);
    threads_[1] = CreateThread(nullptr, 0, Work::Play, work_, 0, nullptr);
}

}  // namespace corvane::gui
