#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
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

// Hands out the bytes in reads of at most `piece`, then throws once `failAt` bytes are read.
class PieceFile : public platform::InputFile {
public:
    PieceFile(std::string bytes, std::size_t piece, std::size_t failAt = SIZE_MAX)
        : bytes_(std::move(bytes)), piece_(piece), failAt_(failAt) {}
    std::size_t Read(char* buffer, std::size_t size) override {
        if (at_ >= failAt_) throw platform::FileError("read", "menu", "The device is not ready.");
        const std::size_t got = bytes_.copy(buffer, std::min(size, piece_), at_);
        at_ += got;
        return got;
    }

private:
    std::string bytes_;
    std::size_t piece_, failAt_, at_ = 0;
};

TEST(CopyAll, WritesEachReadWholeToTheEndAndStopsWhenAWriteTakesNothingOrAReadFails) {
    const struct {
        const char* name;
        std::size_t piece, failAt, takeUpTo;  // each write takes at most takeUpTo bytes
        std::vector<std::string> pieces;
        const char* outcome;
    } cases[] = {
        {"reads in pieces", 4, SIZE_MAX, 100, {"abcd", "efgh", "ij"}, "copied"},
        {"short writes", 10, SIZE_MAX, 6, {"abcdefghij", "ghij"}, "copied"},
        {"a write that takes nothing", 4, SIZE_MAX, 0, {"abcd"}, "not written"},
        {"a read that fails", 4, 8, 100, {"abcd", "efgh"}, "read failed"},
    };
    for (const auto& c : cases) {
        PieceFile file("abcdefghij", c.piece, c.failAt);
        std::vector<std::string> pieces;
        auto write = [&](std::string_view piece) -> std::size_t {
            pieces.emplace_back(piece);
            return std::min(piece.size(), c.takeUpTo);
        };
        std::string outcome;
        try {
            outcome = platform::CopyAll(file, write) ? "copied" : "not written";
        } catch (const platform::FileError&) {
            outcome = "read failed";
        }
        EXPECT_EQ(outcome, c.outcome) << c.name;
        EXPECT_EQ(pieces, c.pieces) << c.name;
    }
    PieceFile empty("", 4);
    EXPECT_TRUE(platform::CopyAll(empty, [](std::string_view) -> std::size_t {
        ADD_FAILURE() << "written";
        return 0;
    }));
}

}  // namespace
}  // namespace corvane
