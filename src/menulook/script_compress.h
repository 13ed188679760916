// The first pass over a menu file: the engine's script loader squeezes the text with COM_Compress
// (q_shared.c) before any token is read (LoadScriptFile, l_script.cpp).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace corvane::menulook {

struct CompressedScript {
    std::string text;
    // Where each line of the file starts in the text: {offset, line} as the line changes.
    std::vector<std::pair<std::size_t, int>> lineStarts;
    // The line in the file of the text's byte at `offset`, from 1.
    int LineAt(std::size_t offset) const;
};

// COM_Compress: the text ends at its first NUL; "//" and "/* */" comments go; each run of CR,
// LF, space and tab between two other bytes becomes one LF where it holds a line end, else one
// space, and a run at the end goes; a double-quoted string is copied as it is, without escapes, up
// to its closing quote or the end.
CompressedScript CompressScript(std::string_view file);

}  // namespace corvane::menulook
