#include "platform/brief_lock.h"

namespace corvane::platform {

bool RetryWhileLocked(const FunctionRef<bool()>& attempt, const FunctionRef<bool()>& locked,
                      const FunctionRef<void(unsigned ms)>& wait, RetrySchedule schedule) {
    for (int tried = 1;; ++tried) {
        if (attempt()) return true;
        if (tried >= schedule.attempts || !locked()) return false;
        wait(schedule.waitMs);
    }
}

}  // namespace corvane::platform
