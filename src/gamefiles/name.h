// Names of files in the game's search path: compared case-insensitively, with '/' between
// folders, as the game compares them.
#pragma once

#include <string>
#include <string_view>

namespace corvane::gamefiles {

// Lower case (ASCII only, as the game folds case), every '\' made a '/'.
std::string FoldedName(std::string_view name);
// The name as the engine opens it: one leading '/' or '\' taken off.
std::string_view OpenedName(std::string_view name);
// False for a name that could leave the folder it is looked up in: one holding "..", a ':', or
// starting with a separator. The game's own rule is laxer; this one is ours, for safety.
bool IsSafeName(std::string_view name);
// ASCII letters without case, every other byte as it is: the engine's Q_stricmp, as it compares
// its scripts' tokens and names.
bool SameIgnoringCase(std::string_view a, std::string_view b);
bool EndsWithFolded(std::string_view name, std::string_view suffix);
bool StartsWithFolded(std::string_view name, std::string_view prefix);
// The engine's order of archive names, negative when `a` comes first: ASCII letters folded to
// upper case, '\' and ':' taken for '/', every other byte as a signed char. So '_' sorts after
// the letters.
int CompareArchiveNames(std::string_view a, std::string_view b);

}  // namespace corvane::gamefiles
