#include "voices/voice_worker.h"

#include <utility>

namespace corvane::voices {

void VoiceWorker::Prepare() {
    {
        std::lock_guard lock(mutex_);
        prepared_ = true;
    }
    wake_.notify_one();
}

void VoiceWorker::Pick(std::string token, std::uint32_t choice) {
    {
        std::lock_guard lock(mutex_);
        const std::uint64_t serial = latest_.load() + 1;
        pending_ = Request{std::move(token), choice, serial};
        sound_.reset();
        latest_ = serial;
    }
    wake_.notify_one();
}

std::optional<std::vector<std::uint8_t>> VoiceWorker::TakeSound() {
    std::lock_guard lock(mutex_);
    return std::exchange(sound_, std::nullopt);
}

void VoiceWorker::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    wake_.notify_one();
}

void VoiceWorker::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopped_ || pending_ || (prepared_ && !indexed_); });
        if (stopped_) return;
        if (!indexed_) {
            lock.unlock();
            Index();
            lock.lock();
            continue;
        }
        const Request request = std::move(*pending_);
        pending_.reset();
        lock.unlock();
        std::optional<std::vector<std::uint8_t>> wave = Find(request);
        lock.lock();
        // Nothing to play, or a later pick came in while this one was found.
        if (!wave || stopped_ || latest_ != request.serial) continue;
        sound_ = std::move(wave);
        lock.unlock();
        hands_.Ready();
        lock.lock();
    }
}

// Once, whatever the picks; only Stop gives it up, and then Run ends.
void VoiceWorker::Index() {
    bool done = false;
    try {
        done = library_.Index([this] { return stopped_.load(); });
    } catch (...) {
        done = true;  // the library is left without voices; the picks stay silent
    }
    std::lock_guard lock(mutex_);
    indexed_ = done;
}

std::optional<std::vector<std::uint8_t>> VoiceWorker::Find(const Request& request) {
    const gamefiles::Cancelled cancelled = [this, serial = request.serial] {
        return stopped_.load() || latest_.load() != serial;
    };
    try {
        const std::optional<Sound> sound =
            library_.SoundFor(request.token, request.choice, cancelled);
        if (sound && !cancelled()) return hands_.Playable(*sound, cancelled);
    } catch (...) {
        // A voice that cannot be had stays silent.
    }
    return std::nullopt;
}

}  // namespace corvane::voices
