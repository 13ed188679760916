#include "platform/line_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace corvane::platform {
namespace {

// Hands out at most `chunk` bytes per read, so lines run across every possible boundary.
class ChunkedFile : public InputFile {
  public:
    ChunkedFile(std::string bytes, std::size_t chunk) : bytes_(std::move(bytes)), chunk_(chunk) {}
    std::size_t Read(char* buffer, std::size_t size) override {
        const std::size_t count = std::min({size, chunk_, bytes_.size() - at_});
        bytes_.copy(buffer, count, at_);
        at_ += count;
        return count;
    }

  private:
    std::string bytes_;
    std::size_t chunk_;
    std::size_t at_ = 0;
};

struct Line {
    std::string head;
    std::uint64_t length;
    bool operator==(const Line&) const = default;
};

void PrintTo(const Line& line, std::ostream* out) {
    *out << ::testing::PrintToString(line.head) << "/" << line.length;
}

std::vector<Line> LinesOf(const std::string& bytes, std::size_t chunk) {
    ChunkedFile file(bytes, chunk);
    LineReader reader(file);
    std::vector<Line> lines;
    while (reader.Next()) lines.push_back({std::string(reader.head()), reader.length()});
    return lines;
}

TEST(LineReader, LinesEndAtCrLfOrALoneCrAndOnlyTheirHeadIsKept) {
    const std::string longText(70000, 'x');
    const std::string head64 = longText.substr(0, LineReader::kHeadSize);
    const struct {
        std::string bytes;
        std::vector<Line> lines;
    } cases[] = {
        {"", {}},
        {"\r", {{"", 0}}},
        {"\r\n", {{"", 0}}},
        {"a", {{"a", 1}}},
        {"a\r\nb\r\n", {{"a", 1}, {"b", 1}}},
        {"a\rb", {{"a", 1}, {"b", 1}}},
        {"a\nb\r\n", {{"a\nb", 3}}},
        {"\n", {{"\n", 1}}},
        {"\r\r\n", {{"", 0}, {"", 0}}},
        {"\r\n\n\r\n", {{"", 0}, {"\n", 1}}},
        {"a\r\r", {{"a", 1}, {"", 0}}},
        {std::string("\0b\xff\r", 4), {{std::string("\0b\xff", 3), 3}}},
        {longText + "\r\nz", {{head64, 70000}, {"z", 1}}},
        {longText, {{head64, 70000}}},
    };
    for (std::size_t chunk : {1, 2, 3, 63, 64, 65, 1 << 20}) {
        for (const auto& c : cases) {
            EXPECT_EQ(LinesOf(c.bytes, chunk), c.lines)
                << "chunk " << chunk << ": " << ::testing::PrintToString(c.bytes.substr(0, 20));
        }
    }
}

}  // namespace
}  // namespace corvane::platform
