#include "platform/wide_text_win.h"

#include <windows.h>

#include <climits>
#include <optional>

#include "platform/services.h"

namespace corvane::platform {
namespace {

[[noreturn]] void FailUnicodeConversion(std::string_view target, DWORD error) {
    throw Error(
        FailureText("convert", std::string("a text to ").append(target), SystemErrorText(error)));
}

// Without throwing, so that an error's own text can always be made.
std::optional<std::string> TryNarrow(std::wstring_view wide) {
    if (wide.empty()) return std::string();
    if (wide.size() > INT_MAX) return std::nullopt;
    const int length = static_cast<int>(wide.size());
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
    if (size <= 0) return std::nullopt;
    std::string utf8(static_cast<std::size_t>(size), '\0');
    if (WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, utf8.data(), size, nullptr, nullptr) !=
        size) {
        return std::nullopt;
    }
    return utf8;
}

}  // namespace

std::wstring Widen(std::string_view utf8) {
    if (utf8.empty()) return {};
    if (utf8.size() > INT_MAX) FailUnicodeConversion("UTF-16", ERROR_ARITHMETIC_OVERFLOW);
    const int length = static_cast<int>(utf8.size());
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
    if (size <= 0) FailUnicodeConversion("UTF-16", GetLastError());
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    if (MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, wide.data(), size) != size) {
        FailUnicodeConversion("UTF-16", GetLastError());
    }
    return wide;
}

std::string Narrow(std::wstring_view wide) {
    SetLastError(ERROR_SUCCESS);
    std::optional<std::string> utf8 = TryNarrow(wide);
    if (!utf8) {
        const DWORD error = GetLastError();
        FailUnicodeConversion("UTF-8", error != ERROR_SUCCESS ? error : ERROR_ARITHMETIC_OVERFLOW);
    }
    return std::move(*utf8);
}

std::string SystemErrorText(unsigned long code) {
    wchar_t* buffer = nullptr;
    DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::optional<std::string> text;
    if (length) text = TryNarrow({buffer, length});
    LocalFree(buffer);
    if (!text || text->empty()) return "Error " + std::to_string(code);
    while (!text->empty() &&
           (text->back() == '\n' || text->back() == '\r' || text->back() == ' ')) {
        text->pop_back();
    }
    return std::move(*text);
}

}  // namespace corvane::platform
