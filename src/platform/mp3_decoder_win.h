// MP3 (MPEG-1/2 layer III) to 16-bit PCM through the system's ACM MP3 decoder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/function_ref.h"
#include "platform/mp3_format.h"

namespace corvane::platform {

// An MP3 stream from its first frame on, with the facts of that frame's header.
struct Mp3Stream {
    std::span<const std::uint8_t> frames;
    Mp3Format format;
};

// A voice is seconds long; no more PCM than this is made, so a longer one plays its first part.
inline constexpr std::size_t kMaxPcmBytes = 16u << 20;

// A complete WAV image of the decoded PCM: all of it, or what came before the decoder failed.
// nullopt when nothing could be decoded here, or once `cancelled` (asked between pieces) says so.
std::optional<std::vector<std::uint8_t>> DecodeMp3(const Mp3Stream& stream,
                                                   const FunctionRef<bool()>& cancelled = {});

}  // namespace corvane::platform
