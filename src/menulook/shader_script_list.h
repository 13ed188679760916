// Which shader scripts the renderer reads, in its order: what FS_ListFiles("shaders",
// ".shader") lists over the search path (FS_ListFilteredFiles in OpenJK's
// codemp/qcommon/files.cpp), a folder's loose files in the order Sys_ListFiles gives them
// (shared/sys/sys_win32.cpp).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::menulook {

inline constexpr std::string_view kShaderFolder = "shaders";
// The list holds MAX_FOUND_FILES names with its end.
inline constexpr std::size_t kMaxShaderScripts = 4095;

// One place of the search path, searched in the order of the places.
struct ListedPlace {
    // An archive, its entries' names in directory order; or a folder's loose files, the names
    // of the files directly in its "shaders" folder.
    bool loose = false;
    std::vector<std::string> names;
};

// Whether FS_ListFilteredFiles lists an archive's entry of that name: below "shaders" (its first
// letters, as the engine compares them), at most two separators deep, named *.shader.
bool ListsShaderEntry(std::string_view name);
// The name it lists such an entry by: without "shaders/".
std::string_view ListedShaderName(std::string_view name);

// The scripts' names below "shaders/" in the renderer's order: each archive's entries in
// "shaders" or one folder below it, and each folder's loose files sorted as Sys_ListFiles sorts
// them, every name once (ASCII letters without case) where it is first listed, at most
// kMaxShaderScripts.
std::vector<std::string> ListShaderScripts(const std::vector<ListedPlace>& places);

}  // namespace corvane::menulook
