// Text lines as the system reads them: a line ends at CR LF or at a lone CR, a lone LF is part
// of the text, and a last line without a line end is still a line. Only each line's head is kept,
// so memory stays bounded whatever the file's size or line lengths.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/services.h"

namespace corvane::platform {

class LineReader {
  public:
    static constexpr std::size_t kHeadSize = 64;

    explicit LineReader(InputFile& file);

    // Moves to the next line; false when nothing is left. Throws FileError when a read fails.
    bool Next();
    // The line's first bytes, at most kHeadSize of them, without the line end.
    std::string_view head() const { return head_; }
    // The whole line's length, without the line end.
    std::uint64_t length() const { return length_; }

  private:
    bool Fill();
    void Keep(const char* bytes, std::size_t count);

    InputFile& file_;
    std::vector<char> buffer_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    bool afterCr_ = false;  // an LF at the next position belongs to the last line's end
    std::array<char, kHeadSize> kept_{};
    std::string_view head_;
    std::uint64_t length_ = 0;
};

}  // namespace corvane::platform
