#include "windows/game_voices.h"

#include <windows.h>

#include <mutex>
#include <string>

#include "voices/voice_library.h"
#include "voices/voice_worker.h"
#include "windows/voice_playback.h"

namespace corvane::gui {
namespace {

// Well below the 200 ms in which a closed program is expected to have ended.
constexpr DWORD kStopWait = 120;  // milliseconds

}  // namespace

struct GameVoices::Work final : voices::VoiceWorker::Hands {
    explicit Work(platform::GameFiles& files) : library(files), worker(library, *this) {}
    explicit Work(gamefiles::GameIndex& index) : library(index), worker(library, *this) {}

    std::optional<std::vector<std::uint8_t>> Playable(
        const voices::Sound& sound, const gamefiles::Cancelled& cancelled) override {
        return PlayableWave(sound, cancelled);
    }
    void Ready() override {
        std::lock_guard lock(mutex);
        if (ready) ready();
    }

    static DWORD WINAPI Run(void* work) {
        static_cast<Work*>(work)->worker.Run();
        return 0;
    }

    voices::VoiceLibrary library;
    voices::VoiceWorker worker;
    std::mutex mutex;
    std::function<void()> ready;
};

GameVoices::GameVoices(platform::GameFiles& files) : work_(new Work(files)) {}
GameVoices::GameVoices(gamefiles::GameIndex& index) : work_(new Work(index)) {}

GameVoices::~GameVoices() {
    Listen({});
    work_->worker.Stop();
    if (thread_) {
        const bool ended = WaitForSingleObject(thread_, kStopWait) == WAIT_OBJECT_0;
        CloseHandle(thread_);
        if (!ended) return;  // the work stays with the thread, which ends with the process
    }
    delete work_;
}

void GameVoices::Listen(std::function<void()> ready) {
    std::lock_guard lock(work_->mutex);
    work_->ready = std::move(ready);
}

void GameVoices::Prepare() {
    Start();
    work_->worker.Prepare();
}

void GameVoices::Pick(std::string_view token, std::uint32_t choice) {
    Start();
    work_->worker.Pick(std::string(token), choice);
}

std::optional<std::vector<std::uint8_t>> GameVoices::TakeSound() {
    return work_->worker.TakeSound();
}

// Once; without a thread there are no voices.
void GameVoices::Start() {
    if (started_) return;
    started_ = true;
    thread_ = CreateThread(nullptr, 0, Work::Run, work_, 0, nullptr);
}

}  // namespace corvane::gui
