// The guard calls that corvane.exe takes in place of libstdc++'s for its function-local statics.
#include <windows.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

extern "C" {
int __wrap___cxa_guard_acquire(void* guard);
void __wrap___cxa_guard_release(void* guard);
void __wrap___cxa_guard_abort(void* guard);
}

namespace corvane::testing {
namespace {

TEST(StaticInit, OneThreadMakesTheObjectAndTheOthersWaitForIt) {
    alignas(8) std::int64_t guard = 0;
    std::atomic<int> makers{0};
    int value = 0;  // written by the maker alone, before release
    std::vector<int> seen(8, -1);
    std::vector<std::thread> threads;
    for (int& mine : seen) {
        threads.emplace_back([&] {
            if (__wrap___cxa_guard_acquire(&guard) == 1) {
                ++makers;
                Sleep(50);  // the others meet the guard while the object is being made
                value = 42;
                __wrap___cxa_guard_release(&guard);
            }
            mine = value;
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(makers, 1);
    EXPECT_EQ(seen, std::vector<int>(8, 42));
    EXPECT_EQ(__wrap___cxa_guard_acquire(&guard), 0);
}

TEST(StaticInit, AfterAFailedMakingTheNextCallerMakesTheObject) {
    alignas(8) std::int64_t guard = 0;
    ASSERT_EQ(__wrap___cxa_guard_acquire(&guard), 1);
    int waiterResult = -1;
    std::thread waiter([&] {
        waiterResult = __wrap___cxa_guard_acquire(&guard);
        if (waiterResult == 1) __wrap___cxa_guard_release(&guard);
    });
    Sleep(50);
    __wrap___cxa_guard_abort(&guard);  // making it threw
    waiter.join();
    EXPECT_EQ(waiterResult, 1);
    EXPECT_EQ(__wrap___cxa_guard_acquire(&guard), 0);
}

}  // namespace
}  // namespace corvane::testing
