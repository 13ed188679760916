#include "menulook/script_compress.h"

#include <algorithm>
#include <climits>
#include <iterator>

namespace corvane::menulook {

int CompressedScript::LineAt(std::size_t offset) const {
    const auto after = std::upper_bound(lineStarts.begin(), lineStarts.end(),
                                        std::pair<std::size_t, int>(offset, INT_MAX));
    return after == lineStarts.begin() ? 1 : std::prev(after)->second;
}

CompressedScript CompressScript(std::string_view file) {
    file = file.substr(0, file.find('\0'));
    CompressedScript out;
    out.text.reserve(file.size());
    int line = 1;
    bool newline = false, whitespace = false;
    const auto at = [&](std::size_t i) { return i < file.size() ? file[i] : '\0'; };
    const auto emit = [&](char c) {
        if (out.lineStarts.empty() || out.lineStarts.back().second != line) {
            out.lineStarts.emplace_back(out.text.size(), line);
        }
        out.text.push_back(c);
    };
    std::size_t in = 0;
    while (in < file.size()) {
        const char c = file[in];
        if (c == '/' && at(in + 1) == '/') {
            while (in < file.size() && file[in] != '\n') ++in;
        } else if (c == '/' && at(in + 1) == '*') {
            while (in < file.size() && !(file[in] == '*' && at(in + 1) == '/')) {
                if (file[in] == '\n') ++line;
                ++in;
            }
            if (in < file.size()) in += 2;
        } else if (c == '\n' || c == '\r') {
            newline = true;
            if (c == '\n') ++line;
            ++in;
        } else if (c == ' ' || c == '\t') {
            whitespace = true;
            ++in;
        } else {
            // The pending line end is written on the line of the byte that follows it.
            if (newline) {
                emit('\n');
                newline = whitespace = false;
            }
            if (whitespace) {
                emit(' ');
                whitespace = false;
            }
            emit(c);
            ++in;
            if (c == '"') {
                while (in < file.size() && file[in] != '"') {
                    emit(file[in]);
                    if (file[in] == '\n') ++line;
                    ++in;
                }
                if (in < file.size()) emit(file[in++]);
            }
        }
    }
    return out;
}

}  // namespace corvane::menulook
