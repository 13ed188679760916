#include "menufile/voice_line_scanner.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace corvane {
namespace {

constexpr char kAnchor = 'v';
constexpr std::size_t kMarkerAnchor = kZarnMarker.find(kAnchor);
constexpr std::size_t kCommandAnchor = kCommandPrefix.find(kAnchor);
// Longer voice command lines hold a token longer than any in the catalogue.
constexpr std::size_t kLongestLine = 64;
// What an anchor can need: the line end before the line, and the line with its own end.
constexpr std::size_t kKept = 2 + kLongestLine + 1;
constexpr std::size_t kReadSize = 64 * 1024;
// Whole pages into a page-aligned place read as fast as a plain read; odd sizes do not.
constexpr std::size_t kPage = 4096;
static_assert(kMarkerAnchor < kCommandAnchor && kZarnMarker.size() < kLongestLine);

}  // namespace

VoiceLineScanner::VoiceLineScanner(platform::InputFile& file)
    : file_(file), buffer_(2 * kPage + kReadSize) {
    const auto misalignment = reinterpret_cast<std::uintptr_t>(buffer_.data()) % kPage;
    readAt_ = buffer_.data() + 2 * kPage - misalignment;  // at least kKept bytes in front
    window_ = readAt_;
}

// Keeps the bytes that the anchor still to be examined may need, and appends the next read.
void VoiceLineScanner::Refill() {
    const std::size_t keep =
        std::min({size_, kKept, size_ - std::min(from_, size_) + kCommandAnchor + 2});
    std::memmove(readAt_ - keep, window_ + size_ - keep, keep);
    if (keep < size_) fileStart_ = false;
    from_ -= std::min(from_, size_ - keep);
    window_ = readAt_ - keep;
    size_ = keep + file_.Read(readAt_, kReadSize);
    end_ = size_ == keep;
}

bool VoiceLineScanner::Next(VoiceLine& line) {
    for (;;) {
        while (from_ < size_) {
            const char* data = window_;
            const auto* found =
                static_cast<const char*>(std::memchr(data + from_, kAnchor, size_ - from_));
            if (!found) {
                from_ = size_;
                break;
            }
            const auto anchor = static_cast<std::size_t>(found - data);
            const Verdict verdict = Examine(anchor, line);
            if (verdict == Verdict::kNeedMore) break;
            from_ = anchor + 1;
            if (verdict == Verdict::kFound) return true;
        }
        if (end_) return false;
        Refill();
    }
}

// Whether a line begins at the position: after a lone CR, after CR LF, or at the file's start.
bool VoiceLineScanner::IsLineStart(std::size_t at) const {
    if (at == 0) return fileStart_;
    const char before = window_[at - 1];
    if (before == '\r') return window_[at] != '\n';
    return before == '\n' && at >= 2 && window_[at - 2] == '\r';
}

VoiceLineScanner::Verdict VoiceLineScanner::Examine(std::size_t anchor, VoiceLine& line) const {
    const std::string_view data(window_, size_);
    // Both lines have a blank before their 'v'.
    static_assert(kZarnMarker[kMarkerAnchor - 1] == ' ' &&
                  kCommandPrefix[kCommandAnchor - 1] == ' ');
    if (anchor == 0 || data[anchor - 1] != ' ') return Verdict::kNone;
    if (anchor >= kMarkerAnchor) {
        const std::size_t start = anchor - kMarkerAnchor;
        const std::size_t after = start + kZarnMarker.size();
        if (after >= size_ && !end_) return Verdict::kNeedMore;
        if (data.substr(start, kZarnMarker.size()) == kZarnMarker && IsLineStart(start) &&
            (after == size_ || data[after] == '\r')) {
            line = {true, {}};
            return Verdict::kFound;
        }
    }
    if (anchor < kCommandAnchor) return Verdict::kNone;
    const std::size_t start = anchor - kCommandAnchor;
    const std::size_t text = start + kCommandPrefix.size();
    if (text > size_ && !end_) return Verdict::kNeedMore;
    if (data.substr(start, kCommandPrefix.size()) != kCommandPrefix || !IsLineStart(start)) {
        return Verdict::kNone;
    }
    // The token and the line's last character run up to the line end.
    const std::size_t stop = start + kLongestLine + 1;
    const std::string_view rest = data.substr(text, std::min(size_, stop) - text);
    // A plain loop: tokens are short, and a call to memchr for each would cost more.
    auto length =
        static_cast<std::size_t>(std::find(rest.begin(), rest.end(), '\r') - rest.begin());
    if (length == rest.size()) {
        if (size_ < stop && !end_) return Verdict::kNeedMore;
        if (size_ >= stop) length = 0;  // too long for any token
    }
    line = {false, {}};
    if (length > 0) line.token = rest.substr(0, length - 1);
    return Verdict::kFound;
}

}  // namespace corvane
