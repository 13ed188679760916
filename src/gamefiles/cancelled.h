// Long work on outside data asks this between its steps, and gives up once it says true.
#pragma once

#include <functional>

namespace corvane::gamefiles {

// Empty: never cancelled.
using Cancelled = std::function<bool()>;

inline bool IsCancelled(const Cancelled& cancelled) { return cancelled && cancelled(); }

}  // namespace corvane::gamefiles
