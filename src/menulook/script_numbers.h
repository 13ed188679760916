// The values the engine's script reader gives a number's digits (NumberValue, l_script.cpp).
#pragma once

#include <string_view>

namespace corvane::menulook {

// 0x hex, 0b binary, octal when led by 0 and free of 8 and 9, a float when it holds a dot.
enum class NumberKind { Decimal, Octal, Hex, Binary, Float };

struct NumberValue {
    int intValue = 0;
    float floatValue = 0;
};

// With the game's 32-bit unsigned long and MSVC's long double, which is a double. The float loop
// reads a digit right after each '.', even the digits' end (as -48) or a second '.', and stops,
// keeping the integer value 0, at a further '.'.
NumberValue ValueOf(std::string_view digits, NumberKind kind);

}  // namespace corvane::menulook
