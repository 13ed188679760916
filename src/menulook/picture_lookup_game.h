// The menu's pictures read from the game's own files, through the index every feature shares
// (gamefiles/game_index.h), of which LookFiles is the look's part: the shader scripts first, then
// each picture's first copy. For the look's worker thread; nothing here runs on the window's.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "gamefiles/cancelled.h"
#include "gamefiles/game_index.h"
#include "menulook/look_files.h"
#include "menulook/picture_lookup.h"
#include "menulook/shader_script.h"

namespace corvane::menulook {

// The largest TGA the decoder takes, with room for its trailing areas. An archive's entry goes
// no larger than gamefiles::kMaxEntrySize all the same.
inline constexpr std::uint64_t kMaxPictureFileSize = (std::uint64_t{64} << 20) + (64 << 10);

// Makes the search path find the names, as the engine opens them: those the pass did not keep
// are looked for in every archive's directory once more, all together. False when cancelled.
bool Cover(gamefiles::GameIndex& index, LookFiles& files, const std::vector<std::string>& names,
           const gamefiles::Cancelled& cancelled = {});

// The first copy of the name, read whole when it is at most `maxSize` bytes.
GameFile ReadFirstCopy(const gamefiles::SearchPath& path, const std::string& name,
                       std::uint64_t maxSize, const gamefiles::Cancelled& cancelled = {});

// The scripts as the renderer lists them, each first copy read; nullopt when cancelled. The index
// holds what `files` keeps.
std::optional<ShaderScripts> ReadShaderScripts(gamefiles::GameIndex& index, LookFiles& files,
                                               const gamefiles::Cancelled& cancelled = {});

// Plans the names, finds their files' first copies and loads them; nullopt when cancelled.
std::optional<PictureLibrary> LoadPictures(gamefiles::GameIndex& index, LookFiles& files,
                                           const ShaderScripts& scripts,
                                           const std::vector<std::string>& names,
                                           const decltype(PictureFiles::decode)& decode,
                                           const gamefiles::Cancelled& cancelled = {});

}  // namespace corvane::menulook
