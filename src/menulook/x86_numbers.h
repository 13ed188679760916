// The game is a 32-bit x86 program: where its C code converts a float to an integer out of
// range, the processor's answer holds, which C++ leaves undefined.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace corvane::menulook {

// (int)value: truncated; NaN and values outside int's range give INT_MIN, as cvttss2si does.
inline int TruncateToInt(double value) {
    if (!(value > -2147483649.0 && value < 2147483648.0)) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// (unsigned long)value of a 32-bit build: through a 64-bit integer, keeping its low 32 bits; NaN
// and values beyond 64 bits give 0.
inline std::uint32_t TruncateToUint32(double value) {
    if (!(std::fabs(value) < 9223372036854775808.0)) return 0;
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(static_cast<std::int64_t>(value)));
}

// Two's-complement int arithmetic as the game's compiler does it, without overflow in C++.
inline int WrapInt(std::int64_t value) {
    return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}

}  // namespace corvane::menulook
