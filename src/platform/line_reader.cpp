#include "platform/line_reader.h"

#include <algorithm>
#include <cstring>

namespace corvane::platform {
namespace {

constexpr std::size_t kBufferSize = 64 * 1024;

}  // namespace

LineReader::LineReader(InputFile& file) : file_(file), buffer_(kBufferSize) {}

bool LineReader::Fill() {
    pos_ = 0;
    end_ = file_.Read(buffer_.data(), buffer_.size());
    return end_ > 0;
}

// Copies what still fits of a line that runs across the end of the buffer.
void LineReader::Keep(const char* bytes, std::size_t count) {
    const std::size_t have = head_.size();
    const std::size_t take = std::min(count, kHeadSize - have);
    std::memcpy(kept_.data() + have, bytes, take);
    head_ = std::string_view(kept_.data(), have + take);
}

bool LineReader::Next() {
    head_ = {};
    length_ = 0;
    for (;;) {
        if (pos_ == end_ && !Fill()) return length_ > 0;
        if (afterCr_) {
            afterCr_ = false;
            if (buffer_[pos_] == '\n') {
                ++pos_;
                continue;
            }
        }
        const char* start = buffer_.data() + pos_;
        const std::size_t available = end_ - pos_;
        const auto* cr = static_cast<const char*>(std::memchr(start, '\r', available));
        const std::size_t count = cr ? static_cast<std::size_t>(cr - start) : available;
        if (length_ == 0 && cr) {
            // The whole line is in the buffer: no copy.
            head_ = std::string_view(start, std::min(count, kHeadSize));
        } else {
            Keep(start, count);
        }
        length_ += count;
        pos_ += count;
        if (cr) {
            ++pos_;
            afterCr_ = true;
            return true;
        }
    }
}

}  // namespace corvane::platform
