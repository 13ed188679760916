#include "platform/services.h"

namespace corvane::platform {

std::string FailureText(std::string_view action, std::string_view object, std::string_view reason) {
    std::string text = "Could not ";
    text.append(action).append(" ").append(object).append(": ").append(reason);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r' || text.back() == '\n')) {
        text.pop_back();
    }
    if (text.back() != '.') text.push_back('.');
    return text;
}

FileError::FileError(std::string_view action, std::string_view path, std::string_view reason)
    : Error(FailureText(action, path, reason)), path_(path) {}

FileError::~FileError() = default;

void ReportUnhandledError(Services& services, const std::exception& error) {
    services.ShowMessage(error.what(), kOkOnly);
}

}  // namespace corvane::platform
