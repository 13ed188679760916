#include "voices/voice_player.h"

#include <utility>

namespace corvane::voices {

void VoicePlayer::Cut(std::uint64_t pick) {
    {
        std::lock_guard lock(mutex_);
        if (pick <= latest_) return;
        latest_ = pick;
        next_.reset();
        if (playing_ != 0) cut_ = true;
    }
    wake_.notify_one();
}

void VoicePlayer::Offer(std::uint64_t pick, std::vector<std::uint8_t> wave) {
    {
        std::lock_guard lock(mutex_);
        if (pick < latest_) return;
        latest_ = pick;
        next_ = std::move(wave);
    }
    wake_.notify_one();
}

void VoicePlayer::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    wake_.notify_one();
}

void VoicePlayer::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopped_ || next_ || cut_; });
        if (stopped_) break;
        cut_ = false;
        if (next_) {
            // Playing a sound stops the one before it.
            std::vector<std::uint8_t> wave = std::move(*next_);
            next_.reset();
            playing_ = latest_;
            lock.unlock();
            device_.Play(std::move(wave));
        } else {
            playing_ = 0;
            lock.unlock();
            device_.Stop();
        }
        lock.lock();
    }
    lock.unlock();
    device_.Stop();
}

}  // namespace corvane::voices
