// A decoded picture of the game's art: 8-bit red, green, blue and alpha a pixel, alpha not
// premultiplied, rows from the top.
#pragma once

#include <cstdint>
#include <vector>

namespace corvane::menulook {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes
};

}  // namespace corvane::menulook
