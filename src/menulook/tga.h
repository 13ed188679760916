// Truevision TGA pictures as the engine's loader takes them (LoadTGA in OpenJK's
// codemp/rd-common/tr_image_tga.cpp): types 2 (true colour), 3 (grey) and 10 (run-length true
// colour), no colour map.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <variant>

#include "menulook/picture.h"

namespace corvane::menulook {

// Wider or taller than this is not drawn; the engine's textures go no larger.
inline constexpr int kMaxPictureSide = 4096;

// The picture, or why it is not drawn, in words a status line can show ("larger than 4096 x
// 4096"). Sizes are checked against the bytes before anything is allocated.
std::variant<Picture, std::string> DecodeTga(std::span<const std::uint8_t> bytes);

}  // namespace corvane::menulook
