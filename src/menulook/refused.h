// Why the look cannot be shown: a menu or font file read otherwise than the game reads it, or
// holding what the look does not draw. what() is a sentence for the status line.
#pragma once

#include <stdexcept>
#include <string>

namespace corvane::menulook {

class Refused : public std::runtime_error {
public:
    explicit Refused(const std::string& reason) : std::runtime_error(reason) {}
};

}  // namespace corvane::menulook
