// The first pass over a menu file: the engine's script loader squeezes the text with COM_Compress
// (q_shared.c) before any token is read (LoadScriptFile, l_script.cpp).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace corvane::menulook {

struct CompressedScript {
    std::string text;
    std::vector<int> lineOf;  // for each byte of text, its line in the file, from 1
};

// COM_Compress: the text ends at its first NUL; "//" and "/* */" comments go; each run of CR,
// LF, space and tab between two other bytes becomes one LF where it holds a line end, else one
// space, and a run at the end goes; a double-quoted string is copied as it is, without escapes, up
// to its closing quote or the end.
CompressedScript CompressScript(std::string_view file);

}  // namespace corvane::menulook
