// Slot texts in the one-byte code page of the radio menu file, and the game's file names in the
// system's ANSI code page, in which the game opens its files.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace corvane::platform {

inline constexpr unsigned kWindows1252 = 1252;
inline constexpr unsigned kUtf8CodePage = 65001;

// The system's ANSI code page: GetACP() on Windows, Windows-1252 elsewhere.
unsigned AnsiCodePage();

// False for the code pages to which Windows converts only without a default character of the
// caller's choice (UTF-8 among them, the ANSI code page under "Beta: Use Unicode UTF-8").
bool TakesDefaultCharacter(unsigned codePage);

// UTF-8 text in the given Windows code page. A character the code page cannot hold becomes '?'
// where the code page takes a default character, else the code page's own replacement.
// Throws platform::Error when the text cannot be converted at all.
std::string ToCodePage(std::string_view utf8, unsigned codePage);

// Text of the given code page as UTF-8; nullopt where it holds a byte sequence that the code page
// does not define.
std::optional<std::string> FromCodePage(std::string_view text, unsigned codePage);
// Whether the code page holds the UTF-8 text: it comes back the same from the code page, neither
// replaced nor changed to a character that looks alike.
bool CodePageHolds(std::string_view utf8, unsigned codePage);

// Throws the error of a text that could not be converted, with the system's reason.
[[noreturn]] void FailConversion(std::string_view utf8, unsigned codePage, std::string_view reason);

}  // namespace corvane::platform
