#include <windows.h>

#include "platform/services.h"
#include "platform/wide_text_win.h"

namespace corvane::platform {

std::string ToAnsiCodePage(std::string_view utf8) {
    std::wstring wide = Widen(utf8);
    if (wide.empty()) return {};
    int size = WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), nullptr,
                                   0, "?", nullptr);
    std::string ansi(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), ansi.data(), size,
                        "?", nullptr);
    return ansi;
}

}  // namespace corvane::platform
