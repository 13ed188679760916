// Virus scanners and indexers open a newly written file for a moment; an operation that meets
// such a lock is tried again for about a second before its failure counts.
#pragma once

#include "platform/function_ref.h"

namespace corvane::platform {

struct RetrySchedule {
    int attempts = 11;      // the first try and ten more
    unsigned waitMs = 100;  // between two tries
};

// Runs `attempt` until it succeeds, fails for any reason other than a lock (`locked` is asked
// right after the failed attempt), or the schedule is spent. Returns the last attempt's result.
bool RetryWhileLocked(const FunctionRef<bool()>& attempt, const FunctionRef<bool()>& locked,
                      const FunctionRef<void(unsigned ms)>& wait, RetrySchedule schedule = {});

}  // namespace corvane::platform
