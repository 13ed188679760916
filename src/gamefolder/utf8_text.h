// Character boundaries in UTF-8 text, for cutting a text without splitting a character.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace corvane {

// Byte offset of each character of a UTF-8 text, and one past the end.
inline std::vector<std::size_t> CharacterStarts(const std::string& text) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
    }
    starts.push_back(text.size());
    return starts;
}

}  // namespace corvane
