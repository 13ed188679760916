#include "platform/code_page.h"

#include <windows.h>

#include <climits>

#include "platform/wide_text_win.h"

namespace corvane::platform {
namespace {

// Some code pages take no flags at all, and refuse MB_ERR_INVALID_CHARS.
std::optional<std::wstring> WidenFrom(std::string_view text, unsigned codePage) {
    if (text.size() > INT_MAX) return std::nullopt;
    const int length = static_cast<int>(text.size());
    DWORD flags = MB_ERR_INVALID_CHARS;
    int size = MultiByteToWideChar(codePage, flags, text.data(), length, nullptr, 0);
    if (size <= 0 && GetLastError() == ERROR_INVALID_FLAGS) {
        flags = 0;
        size = MultiByteToWideChar(codePage, flags, text.data(), length, nullptr, 0);
    }
    if (size <= 0) return std::nullopt;
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    if (MultiByteToWideChar(codePage, flags, text.data(), length, wide.data(), size) != size) {
        return std::nullopt;
    }
    return wide;
}

}  // namespace

unsigned AnsiCodePage() { return GetACP(); }

std::string ToCodePage(std::string_view utf8, unsigned codePage) {
    const std::wstring wide = Widen(utf8);
    if (wide.empty()) return {};
    // Where a default character is refused, the call fails with ERROR_INVALID_PARAMETER.
    const char* defaultChar = TakesDefaultCharacter(codePage) ? "?" : nullptr;
    const int length = static_cast<int>(wide.size());
    const int size =
        WideCharToMultiByte(codePage, 0, wide.data(), length, nullptr, 0, defaultChar, nullptr);
    if (size <= 0) FailConversion(utf8, codePage, SystemErrorText(GetLastError()));
    std::string text(static_cast<std::size_t>(size), '\0');
    if (WideCharToMultiByte(codePage, 0, wide.data(), length, text.data(), size, defaultChar,
                            nullptr) != size) {
        FailConversion(utf8, codePage, SystemErrorText(GetLastError()));
    }
    return text;
}

std::optional<std::string> FromCodePage(std::string_view text, unsigned codePage) {
    if (text.empty()) return std::string();
    const std::optional<std::wstring> wide = WidenFrom(text, codePage);
    if (!wide) return std::nullopt;
    return Narrow(*wide);
}

// Converted there and back without a default character: a character the code page lacks comes back
// as another, whether as the code page's replacement or the best fit.
bool CodePageHolds(std::string_view utf8, unsigned codePage) {
    const std::wstring wide = Widen(utf8);
    if (wide.empty()) return true;
    if (wide.size() > INT_MAX) return false;
    const int length = static_cast<int>(wide.size());
    const int size =
        WideCharToMultiByte(codePage, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
    if (size <= 0) return false;
    std::string text(static_cast<std::size_t>(size), '\0');
    if (WideCharToMultiByte(codePage, 0, wide.data(), length, text.data(), size, nullptr,
                            nullptr) != size) {
        return false;
    }
    return WidenFrom(text, codePage) == wide;
}

}  // namespace corvane::platform
