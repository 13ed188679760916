#include <gtest/gtest.h>

#include <vector>

#include "platform/brief_lock.h"

#ifdef _WIN32
#include <filesystem>

#include "platform/services.h"
#include "test_support.h"
#endif

namespace corvane {
namespace {

TEST(RetryWhileLocked, TriesAgainOnlyWhileTheFileIsLockedAndOnlyForAWhile) {
    const struct {
        const char* what;
        std::vector<bool> results;  // what each try returns
        bool lockedAfterFailure;
        bool expected;
        int tries;
    } cases[] = {
        {"succeeds at once", {true}, true, true, 1},
        {"a lock that goes away", {false, false, false, true}, true, true, 4},
        {"another failure is final", {false, true}, false, false, 1},
        {"a lock held too long", std::vector<bool>(20, false), true, false, 11},
    };
    for (const auto& c : cases) {
        int tries = 0;
        std::vector<unsigned> waits;
        const bool result = platform::RetryWhileLocked(
            [&] { return c.results[static_cast<std::size_t>(tries++)]; },
            [&] { return c.lockedAfterFailure; }, [&](unsigned ms) { waits.push_back(ms); });
        EXPECT_EQ(result, c.expected) << c.what;
        EXPECT_EQ(tries, c.tries) << c.what;
        EXPECT_EQ(waits, std::vector<unsigned>(static_cast<std::size_t>(c.tries - 1), 100u))
            << c.what;
    }
}

#ifdef _WIN32
using testing::Scanner;

TEST(BriefLock, ASaveAndAReadWaitOutAShortHold) {
    testing::ScratchFolder folder;
    testing::WriteBytes("radio.menu", "earlier");
    auto& services = platform::SystemServices();
    {
        Scanner scanner(L"radio.menu", 300);
        ASSERT_TRUE(scanner.holding());
        services.SaveFileAtomically("radio.menu", "later");
    }
    EXPECT_EQ(testing::ReadBytes("radio.menu"), "later");
    {
        Scanner scanner(L"radio.menu", 300);
        ASSERT_TRUE(scanner.holding());
        auto file = services.OpenForReading("radio.menu");
        char bytes[8] = {};
        EXPECT_EQ(file->Read(bytes, sizeof(bytes)), 5u);
    }
    EXPECT_EQ(testing::ListTree(folder.path()), std::vector<std::string>{"radio.menu"});
}

TEST(BriefLock, AHoldLongerThanTheRetriesFailsWithTheEarlierFileWhole) {
    testing::ScratchFolder folder;
    testing::WriteBytes("radio.menu", "earlier");
    auto& services = platform::SystemServices();
    {
        Scanner scanner(L"radio.menu", 2500);
        ASSERT_TRUE(scanner.holding());
        EXPECT_THROW(services.SaveFileAtomically("radio.menu", "later"), platform::FileError);
        EXPECT_THROW(services.OpenForReading("radio.menu"), platform::FileError);
    }
    EXPECT_EQ(testing::ListTree(folder.path()), std::vector<std::string>{"radio.menu"});
    EXPECT_EQ(testing::ReadBytes("radio.menu"), "earlier");
}

// The older copy that Multiple Menus deletes first: a scanner's moment is waited out, a longer
// hold fails with the copy still there.
TEST(BriefLock, ADeleteWaitsOutAShortHoldOnly) {
    testing::ScratchFolder folder;
    testing::WriteBytes("radio.menu.bak", "older");
    auto& services = platform::SystemServices();
    {
        Scanner scanner(L"radio.menu.bak", 2500);
        ASSERT_TRUE(scanner.holding());
        EXPECT_THROW(services.RemoveFile("radio.menu.bak"), platform::FileError);
    }
    EXPECT_EQ(testing::ReadBytes("radio.menu.bak"), "older");
    {
        Scanner scanner(L"radio.menu.bak", 300);
        ASSERT_TRUE(scanner.holding());
        services.RemoveFile("radio.menu.bak");
    }
    EXPECT_TRUE(testing::ListTree(folder.path()).empty());
}
#endif

}  // namespace
}  // namespace corvane
