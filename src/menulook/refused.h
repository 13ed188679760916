// Why the look cannot be shown: a menu or font file read otherwise than the game reads it, or
// holding what the look does not draw. what() is a sentence for the status line.
#pragma once

#include <string>

#include "platform/error.h"

namespace corvane::menulook {

class Refused : public platform::Error {
public:
    explicit Refused(const std::string& reason) : platform::Error(reason) {}
};

}  // namespace corvane::menulook
