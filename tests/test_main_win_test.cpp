// A test that faults ends its process at once, named, with the exception's code (test_main_win).
// A death test runs the case in a process of its own, started through the same main.
#include <windows.h>
#include <gtest/gtest.h>

namespace corvane::testing {
namespace {

void WriteThroughNull() {
    volatile int* volatile target = nullptr;  // volatile: the write is made as written
    *target = 1;
}

TEST(TestMainDeathTest, AFaultEndsTheTestAtOnceAndNamesIt) {
    EXPECT_EXIT(WriteThroughNull(),
                ::testing::ExitedWithCode(static_cast<int>(EXCEPTION_ACCESS_VIOLATION)),
                "crashed in TestMainDeathTest\\.AFaultEndsTheTestAtOnceAndNamesIt: "
                "access violation writing 0x00000000 \\(exception 0xC0000005 at ");
}

}  // namespace
}  // namespace corvane::testing
