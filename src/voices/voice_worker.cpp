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

std::uint64_t VoiceWorker::Pick(std::string token, std::uint32_t choice) {
    std::uint64_t serial = 0;
    {
        std::lock_guard lock(mutex_);
        serial = latest_.load() + 1;
        pending_ = Request{std::move(token), choice, serial};
        latest_ = serial;
    }
    wake_.notify_one();
    return serial;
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
        // Nothing to play, or a later pick came in while this one was found.
        if (wave && latest_ == request.serial) {
            hands_.Found(request.serial, std::move(*wave));
        }
        lock.lock();
    }
}

// Once, whatever the picks; only Stop gives it up, and then Run ends.
void VoiceWorker::Index() {
    bool done = false, failed = false;
    try {
        done = library_.Index([this] { return stopped_.load(); });
    } catch (...) {
        done = failed = true;
    }
    std::lock_guard lock(mutex_);
    indexed_ = done;
    silent_ = failed;
}

std::optional<std::vector<std::uint8_t>> VoiceWorker::Find(const Request& request) {
    // The library would try an index that failed again for every pick.
    if (silent_) return std::nullopt;
    const auto cancelled = [this, serial = request.serial] {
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
