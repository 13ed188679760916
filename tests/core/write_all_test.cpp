#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/write_all.h"

namespace corvane {
namespace {

TEST(WriteAll, HandsOnWhatIsLeftUntilAllIsWrittenAndStopsWhenAWriteTakesNothing) {
    const struct {
        const char* name;
        std::size_t maxPiece;
        std::vector<std::size_t> taken;  // what each write reports
        std::vector<std::string> pieces;
        bool written;
    } cases[] = {
        {"whole pieces", 4, {4, 4, 2}, {"abcd", "efgh", "ij"}, true},
        {"short writes", 4, {3, 3, 3, 1}, {"abcd", "defg", "ghij", "j"}, true},
        {"one piece", 100, {10}, {"abcdefghij"}, true},
        {"nothing taken at once", 4, {0}, {"abcd"}, false},
        {"nothing taken later", 4, {4, 1, 0}, {"abcd", "efgh", "fghi"}, false},
    };
    for (const auto& c : cases) {
        std::vector<std::string> pieces;
        auto write = [&](std::string_view piece) -> std::size_t {
            if (pieces.size() == c.taken.size()) throw std::logic_error("written again");
            pieces.emplace_back(piece);
            return c.taken[pieces.size() - 1];
        };
        EXPECT_EQ(platform::WriteAll("abcdefghij", c.maxPiece, write), c.written) << c.name;
        EXPECT_EQ(pieces, c.pieces) << c.name;
    }
}

TEST(WriteAll, NothingToWriteCallsNoWrite) {
    EXPECT_TRUE(platform::WriteAll("", 4, [](std::string_view) -> std::size_t {
        ADD_FAILURE() << "written";
        return 0;
    }));
}

}  // namespace
}  // namespace corvane
