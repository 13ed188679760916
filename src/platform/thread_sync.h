// The lock and wake-up that the threads handing work to each other wait on. On Windows they are
// the system's slim reader/writer lock and condition variable: libstdc++'s condition_variable,
// under the posix thread model that mingw's std::mutex needs, links its own object and
// winpthreads' clocks and timed sleeps, 3.5 KB of corvane.exe. Elsewhere they are the standard
// library's.
#pragma once

#include <mutex>
#if !defined(_WIN32)
#include <chrono>
#include <condition_variable>
#endif

namespace corvane::platform {

#if defined(_WIN32)

class Mutex {
public:
    Mutex() = default;
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;

    void lock();
    void unlock();

private:
    friend class ConditionVariable;
    void* lock_ = nullptr;  // an SRWLOCK, which starts as all zero
};

class ConditionVariable {
public:
    ConditionVariable() = default;
    ConditionVariable(const ConditionVariable&) = delete;
    ConditionVariable& operator=(const ConditionVariable&) = delete;

    // May also return without a notification, as every condition variable may.
    void wait(std::unique_lock<Mutex>& lock);
    void wait_for(std::unique_lock<Mutex>& lock, unsigned milliseconds);
    void notify_one();
    void notify_all();

    template <class Predicate>
    void wait(std::unique_lock<Mutex>& lock, Predicate done) {
        while (!done()) wait(lock);
    }

private:
    void* variable_ = nullptr;  // a CONDITION_VARIABLE, which starts as all zero
};

#else

using Mutex = std::mutex;

class ConditionVariable {
public:
    void wait(std::unique_lock<Mutex>& lock) { variable_.wait(lock); }
    void wait_for(std::unique_lock<Mutex>& lock, unsigned milliseconds) {
        variable_.wait_for(lock, std::chrono::milliseconds(milliseconds));
    }
    void notify_one() { variable_.notify_one(); }
    void notify_all() { variable_.notify_all(); }

    template <class Predicate>
    void wait(std::unique_lock<Mutex>& lock, Predicate done) {
        variable_.wait(lock, done);
    }

private:
    std::condition_variable variable_;
};

#endif

}  // namespace corvane::platform
