// libstdc++ throws the errors of its containers and strings (std::length_error past max_size(),
// std::out_of_range from substr, ...) through helpers whose object file links in every standard
// exception class and the copy-on-write string they keep their texts in: 60 KB of the exe.
// corvane.exe is linked with -Wl,--wrap for each helper that it reaches, which sends them here:
// the library's text in a platform::Error, which every handler of ours catches as it caught the
// library's (by std::exception or all), and the allocation errors as the library throws them.
#include <cstdarg>
#include <cstddef>
#include <new>
#include <string>
#include <utility>

#include "platform/error.h"

extern "C" [[noreturn]] void __wrap__ZSt17__throw_bad_allocv() { throw std::bad_alloc(); }

extern "C" [[noreturn]] void __wrap__ZSt28__throw_bad_array_new_lengthv() {
    throw std::bad_array_new_length();
}

extern "C" [[noreturn]] void __wrap__ZSt19__throw_logic_errorPKc(const char* what) {
    throw corvane::platform::Error(what);
}

extern "C" [[noreturn]] void __wrap__ZSt20__throw_length_errorPKc(const char* what) {
    throw corvane::platform::Error(what);
}

extern "C" [[noreturn]] void __wrap__ZSt20__throw_out_of_rangePKc(const char* what) {
    throw corvane::platform::Error(what);
}

// The library's own formatting: %s and %zu expanded, %% as one %.
extern "C" [[noreturn]] void __wrap__ZSt24__throw_out_of_range_fmtPKcz(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    std::string text;
    for (const char* at = format; *at; ++at) {
        if (at[0] == '%' && at[1] == 's') {
            text += va_arg(arguments, const char*);
            ++at;
        } else if (at[0] == '%' && at[1] == 'z' && at[2] == 'u') {
            text += std::to_string(va_arg(arguments, std::size_t));
            at += 2;
        } else {
            text += *at;
            if (at[0] == '%' && at[1] == '%') ++at;
        }
    }
    va_end(arguments);
    throw corvane::platform::Error(std::move(text));
}
