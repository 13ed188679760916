// An error whose what() is a sentence for the user, such as a message box's text.
#pragma once

#include <exception>
#include <string>
#include <utility>

namespace corvane::platform {

// Derives from std::exception alone, its text in a plain std::string: std::runtime_error keeps
// its text in a copy-on-write string of its own, whose class is 40 KB of the exe.
class Error : public std::exception {
public:
    explicit Error(std::string text) : text_(std::move(text)) {}
    const char* what() const noexcept override { return text_.c_str(); }

private:
    std::string text_;
};

}  // namespace corvane::platform
