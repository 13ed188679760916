#include "platform/code_page.h"

#include <windows.h>

#include "platform/wide_text_win.h"

namespace corvane::platform {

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

}  // namespace corvane::platform
