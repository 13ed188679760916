// An error whose what() is a sentence for the user, such as a message box's text.
#pragma once

#include <exception>
#include <string>
#include <utility>

namespace corvane::platform {

// Derives from std::exception alone, its text in a plain std::string: std::runtime_error keeps
// its text in a copy-on-write string of its own, whose class is 40 KB of the exe. The destructor
// and what() are in error.cpp, so that the exe holds one copy of them, not one for each user.
class Error : public std::exception {
public:
    explicit Error(std::string text) : text_(std::move(text)) {}
    ~Error() override;
    const char* what() const noexcept override;

private:
    std::string text_;
};

}  // namespace corvane::platform
