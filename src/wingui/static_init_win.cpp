// A function-local static is made once, even where several threads meet it at once. libstdc++'s
// guard is 2 KB of corvane.exe and waits on winpthreads' condition variable; corvane.exe is linked
// with -Wl,--wrap for the three guard calls, which sends them here, to one slim lock and condition
// variable of Windows' for every guard. The guard is the C++ ABI's 64-bit word: its first byte says
// the object is made, which the compiled code reads before it calls here at all; the second says a
// thread is making it.
#include <windows.h>

namespace {

SRWLOCK guardLock = SRWLOCK_INIT;
CONDITION_VARIABLE guardChanged = CONDITION_VARIABLE_INIT;

char* Made(void* guard) { return static_cast<char*>(guard); }

char* Making(void* guard) { return static_cast<char*>(guard) + 1; }

void EndMaking(void* guard, bool made) {
    AcquireSRWLockExclusive(&guardLock);
    *Making(guard) = 0;
    if (made) __atomic_store_n(Made(guard), 1, __ATOMIC_RELEASE);
    ReleaseSRWLockExclusive(&guardLock);
    WakeAllConditionVariable(&guardChanged);
}

}  // namespace

// 1: the caller makes the object, then calls release (or abort, when making it throws).
// 0: it is made.
extern "C" int __wrap___cxa_guard_acquire(void* guard) {
    AcquireSRWLockExclusive(&guardLock);
    int result = 0;
    for (;;) {
        if (*Made(guard)) break;
        if (!*Making(guard)) {
            *Making(guard) = 1;
            result = 1;
            break;
        }
        SleepConditionVariableSRW(&guardChanged, &guardLock, INFINITE, 0);
    }
    ReleaseSRWLockExclusive(&guardLock);
    return result;
}

extern "C" void __wrap___cxa_guard_release(void* guard) { EndMaking(guard, true); }

extern "C" void __wrap___cxa_guard_abort(void* guard) { EndMaking(guard, false); }
