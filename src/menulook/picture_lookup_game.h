// The menu's pictures read from the game's own files, in the search path the voices use: the
// shader scripts first, then each picture's first copy. For the worker thread; nothing here
// runs on the window's.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gamefiles/cancelled.h"
#include "gamefiles/search_path.h"
#include "menulook/picture_lookup.h"
#include "menulook/shader_script.h"
#include "platform/game_files.h"

namespace corvane::menulook {

// The largest TGA the decoder takes, with room for its trailing areas. An archive's entry goes
// no larger than gamefiles::kMaxEntrySize all the same.
inline constexpr std::uint64_t kMaxPictureFileSize = (std::uint64_t{64} << 20) + (64 << 10);

// Lists the scripts as the renderer lists them and reads each first copy; nullopt when
// cancelled.
std::optional<ShaderScripts> ReadShaderScripts(gamefiles::SearchPath& path,
                                               platform::GameFiles& files,
                                               const gamefiles::Cancelled& cancelled = {});

// Plans the names, finds their files' first copies and loads them; nullopt when cancelled.
// `decode` is Windows' PNG and JPEG decoder (PictureFiles::decode).
std::optional<PictureLibrary> LoadPictures(
    gamefiles::SearchPath& path, const ShaderScripts& scripts,
    const std::vector<std::string>& names,
    const std::function<std::optional<Picture>(std::span<const std::uint8_t>)>& decode,
    const gamefiles::Cancelled& cancelled = {});

}  // namespace corvane::menulook
