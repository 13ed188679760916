// Long work on outside data asks this between its steps, and gives up once it says true.
#pragma once

#include "platform/function_ref.h"

namespace corvane::gamefiles {

// Empty: never cancelled.
using Cancelled = platform::FunctionRef<bool()>;

inline bool IsCancelled(const Cancelled& cancelled) { return cancelled && cancelled(); }

}  // namespace corvane::gamefiles
