// The stand-ins that corvane.exe takes for libstdc++'s throw helpers: the library's own texts, in
// an error that every handler of the program catches, and the allocation errors unchanged.
#include <gtest/gtest.h>

#include <cstddef>
#include <exception>
#include <functional>
#include <new>
#include <string>

#include "platform/error.h"

extern "C" {
[[noreturn]] void __wrap__ZSt17__throw_bad_allocv();
[[noreturn]] void __wrap__ZSt28__throw_bad_array_new_lengthv();
[[noreturn]] void __wrap__ZSt19__throw_logic_errorPKc(const char* what);
[[noreturn]] void __wrap__ZSt20__throw_length_errorPKc(const char* what);
[[noreturn]] void __wrap__ZSt20__throw_out_of_rangePKc(const char* what);
[[noreturn]] void __wrap__ZSt24__throw_out_of_range_fmtPKcz(const char* format, ...);
}

namespace corvane::testing {
namespace {

// The text of what `thrower` throws when it is caught as a `Caught`.
template <class Caught = std::exception>
std::string TextOf(const std::function<void()>& thrower) {
    try {
        thrower();
    } catch (const Caught& error) {
        return error.what();
    }
    return "nothing thrown";
}

TEST(StandardThrows, GiveTheLibrarysTextInAnErrorOfOurs) {
    const std::size_t most = static_cast<std::size_t>(-1);
    const struct {
        const char* name;
        std::function<void()> library, standIn;
    } cases[] = {
        {"logic error", [] { std::__throw_logic_error("basic_string: construction from null"); },
         [] { __wrap__ZSt19__throw_logic_errorPKc("basic_string: construction from null"); }},
        {"length error", [] { std::__throw_length_error("vector::_M_realloc_insert"); },
         [] { __wrap__ZSt20__throw_length_errorPKc("vector::_M_realloc_insert"); }},
        {"out of range", [] { std::__throw_out_of_range("vector::_M_range_check"); },
         [] { __wrap__ZSt20__throw_out_of_rangePKc("vector::_M_range_check"); }},
        {"substr past the end",
         [] {
             std::__throw_out_of_range_fmt("%s: __pos (which is %zu) > this->size() (which is %zu)",
                                           "basic_string::substr", std::size_t{5}, std::size_t{3});
         },
         [] {
             __wrap__ZSt24__throw_out_of_range_fmtPKcz(
                 "%s: __pos (which is %zu) > this->size() (which is %zu)", "basic_string::substr",
                 std::size_t{5}, std::size_t{3});
         }},
        {"largest size, %% and an empty text",
         [most] { std::__throw_out_of_range_fmt("%zu%%%s|%zu", most, "", std::size_t{0}); },
         [most] {
             __wrap__ZSt24__throw_out_of_range_fmtPKcz("%zu%%%s|%zu", most, "", std::size_t{0});
         }},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextOf<platform::Error>(c.standIn), TextOf(c.library)) << c.name;
    }
}

TEST(StandardThrows, AllocationErrorsStayTheLibrarys) {
    EXPECT_EQ(TextOf<std::bad_alloc>(__wrap__ZSt17__throw_bad_allocv),
              TextOf(std::__throw_bad_alloc));
    EXPECT_EQ(TextOf<std::bad_alloc>(__wrap__ZSt28__throw_bad_array_new_lengthv),
              TextOf(std::__throw_bad_array_new_length));
}

}  // namespace
}  // namespace corvane::testing
