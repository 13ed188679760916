// What ends the program when an exception escapes where none may: the unhandled-error box, then
// exit code 3. Death tests: each case runs in a process of its own, whose box goes to stderr.
#include <gtest/gtest.h>

#include <cstdio>
#include <exception>
#include <stdexcept>

#include "core/test_support.h"
#include "wingui/terminate_win.h"

namespace corvane::testing {
namespace {

class BoxToStderr : public RecordingServices {
protected:
    void ShowMessageBox(const std::string& prompt, std::int16_t flags,
                        const std::string& title) override {
        std::fprintf(stderr, "box %d %s: %s\n", flags, title.c_str(), prompt.c_str());
        std::fflush(stderr);
    }
};

template <typename Thrown>
[[noreturn]] void TerminateWhileHandling(Thrown thrown) {
    try {
        throw thrown;
    } catch (...) {
        std::terminate();
    }
}

TEST(TerminateHandlerDeathTest, ReportsInTheErrorBoxAndEndsWithCode3) {
    BoxToStderr services;
    const auto terminate = [&](auto thrown) {
        wingui::InstallTerminateHandler(services);
        TerminateWhileHandling(thrown);
    };
    EXPECT_EXIT(terminate(std::runtime_error("The disk is full.")), ::testing::ExitedWithCode(3),
                "box 0 Corvane: The disk is full.");
    EXPECT_EXIT(terminate(7), ::testing::ExitedWithCode(3),
                "box 0 Corvane: An unexpected error occurred.");
    EXPECT_EXIT((wingui::InstallTerminateHandler(services), std::terminate()),
                ::testing::ExitedWithCode(3), "box 0 Corvane: An unexpected error occurred.");
}

}  // namespace
}  // namespace corvane::testing
