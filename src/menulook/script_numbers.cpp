#include "menulook/script_numbers.h"

#include <cstdint>

#include "menulook/x86_numbers.h"

namespace corvane::menulook {
namespace {

NumberValue FloatValue(std::string_view s) {
    const auto at = [&](std::size_t i) { return i < s.size() ? s[i] : '\0'; };
    double value = 0;
    std::uint32_t dotFound = 0;
    for (std::size_t i = 0; at(i) != '\0'; ++i) {
        if (at(i) == '.') {
            if (dotFound) return {0, static_cast<float>(value)};
            dotFound = 10;
            ++i;
        }
        const int digit = at(i) - '0';
        if (!dotFound) {
            value = value * 10.0 + digit;
        } else {
            value += digit / static_cast<double>(dotFound);
            dotFound *= 10;  // wrapping round to 0 after 32 digits, which then count as whole
        }
    }
    return {static_cast<int>(TruncateToUint32(value)), static_cast<float>(value)};
}

}  // namespace

NumberValue ValueOf(std::string_view s, NumberKind kind) {
    if (kind == NumberKind::Float) return FloatValue(s);
    const std::size_t skip = kind == NumberKind::Hex || kind == NumberKind::Binary ? 2
                             : kind == NumberKind::Octal                           ? 1
                                                                                   : 0;
    std::uint32_t value = 0;
    for (std::size_t i = skip; i < s.size(); ++i) {
        const char c = s[i];
        if (kind == NumberKind::Decimal) {
            value = value * 10 + static_cast<std::uint32_t>(c - '0');
        } else if (kind == NumberKind::Hex) {
            const int digit = c >= 'a' && c <= 'f'   ? c - 'a' + 10
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : c - '0';
            value = (value << 4) + static_cast<std::uint32_t>(digit);
        } else {
            value = (value << (kind == NumberKind::Octal ? 3 : 1)) +
                    static_cast<std::uint32_t>(c - '0');
        }
    }
    return {static_cast<int>(value), static_cast<float>(value)};
}

}  // namespace corvane::menulook
