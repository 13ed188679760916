#include "platform/thread_sync.h"

#include <windows.h>

namespace corvane::platform {
namespace {

static_assert(sizeof(SRWLOCK) == sizeof(void*) && sizeof(CONDITION_VARIABLE) == sizeof(void*));

SRWLOCK* AsLock(void*& lock) { return reinterpret_cast<SRWLOCK*>(&lock); }

CONDITION_VARIABLE* AsVariable(void*& variable) {
    return reinterpret_cast<CONDITION_VARIABLE*>(&variable);
}

}  // namespace

void Mutex::lock() { AcquireSRWLockExclusive(AsLock(lock_)); }

void Mutex::unlock() { ReleaseSRWLockExclusive(AsLock(lock_)); }

void ConditionVariable::wait(std::unique_lock<Mutex>& lock) {
    SleepConditionVariableSRW(AsVariable(variable_), AsLock(lock.mutex()->lock_), INFINITE, 0);
}

void ConditionVariable::wait_for(std::unique_lock<Mutex>& lock, unsigned milliseconds) {
    SleepConditionVariableSRW(AsVariable(variable_), AsLock(lock.mutex()->lock_), milliseconds, 0);
}

void ConditionVariable::notify_one() { WakeConditionVariable(AsVariable(variable_)); }

void ConditionVariable::notify_all() { WakeAllConditionVariable(AsVariable(variable_)); }

}  // namespace corvane::platform
