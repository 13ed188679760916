// The CRC-32 that zip archives give for each entry.
#pragma once

#include <cstdint>
#include <span>

namespace corvane::gamefiles {

// The reflected CRC-32 of polynomial 0xEDB88320, continued from `crc` (0 to start).
std::uint32_t Crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc = 0);

}  // namespace corvane::gamefiles
