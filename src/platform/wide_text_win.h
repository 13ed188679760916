// UTF-8 <-> UTF-16 for the wide-character Win32 calls.
#pragma once

#include <string>
#include <string_view>

namespace corvane::platform {

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view wide);
// The system's text for a Win32 error code, without the trailing line end.
std::string SystemErrorText(unsigned long code);

}  // namespace corvane::platform
