// Outside Windows only the code pages a test or the native build needs: Windows-1252 and UTF-8.
#include "platform/code_page.h"

#include <array>

namespace corvane::platform {
namespace {

// Code points of bytes 0x80..0x9F in Windows-1252; 0 where the byte is undefined.
constexpr std::array<char32_t, 32> kHighControls{
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

constexpr char32_t kReplacement = 0xFFFD;

void AppendWindows1252(std::string& out, char32_t code) {
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
        out.push_back(static_cast<char>(code));
        return;
    }
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == code) {
            out.push_back(static_cast<char>(0x80 + i));
            return;
        }
    }
    out.push_back('?');
}

void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
        return;
    }
    constexpr unsigned char kLead[] = {0, 0xC0, 0xE0, 0xF0};
    const int extra = code < 0x800 ? 1 : code < 0x10000 ? 2 : 3;
    out.push_back(static_cast<char>(kLead[extra] | (code >> (6 * extra))));
    for (int k = extra - 1; k >= 0; --k) {
        out.push_back(static_cast<char>(0x80 | ((code >> (6 * k)) & 0x3F)));
    }
}

// Decodes one UTF-8 sequence at text[i]; a malformed sequence, an overlong form or a surrogate
// decodes to U+FFFD.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
    const auto byte = static_cast<unsigned char>(text[i++]);
    if (byte < 0x80) return byte;
    const int extra = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC2 ? 1 : -1;
    if (extra < 0 || byte > 0xF4) return kReplacement;
    char32_t code = byte & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            return kReplacement;
        }
        code = (code << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return kReplacement;
    }
    return code;
}

// The code point of a Windows-1252 byte; Windows maps the five undefined ones to the C1 controls
// of their value.
char32_t FromWindows1252(unsigned char byte) {
    if (byte < 0x80 || byte >= 0xA0) return byte;
    const char32_t code = kHighControls[byte - 0x80];
    return code ? code : byte;
}

bool IsWindows1252(char32_t code) {
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return true;
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] ? kHighControls[i] == code : code == 0x80 + i) return true;
    }
    return false;
}

// Whether the text is well-formed UTF-8 through and through, U+FFFD itself aside.
bool IsWellFormed(std::string_view utf8, bool (*holds)(char32_t)) {
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t start = i;
        const char32_t code = NextCodePoint(utf8, i);
        if (code == kReplacement && utf8.substr(start, i - start) != "\xEF\xBF\xBD") return false;
        if (holds && !holds(code)) return false;
    }
    return true;
}

}  // namespace

unsigned AnsiCodePage() { return kWindows1252; }

std::string ToCodePage(std::string_view utf8, unsigned codePage) {
    if (utf8.empty()) return {};
    if (codePage != kWindows1252 && codePage != kUtf8CodePage) {
        FailConversion(utf8, codePage, "The code page is not available.");
    }
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t code = NextCodePoint(utf8, i);
        if (codePage == kUtf8CodePage) {
            AppendUtf8(out, code);
        } else {
            AppendWindows1252(out, code);
        }
    }
    return out;
}

std::optional<std::string> FromCodePage(std::string_view text, unsigned codePage) {
    if (codePage == kUtf8CodePage) {
        if (!IsWellFormed(text, nullptr)) return std::nullopt;
        return std::string(text);
    }
    if (codePage != kWindows1252) return std::nullopt;
    std::string utf8;
    utf8.reserve(text.size());
    for (const char byte : text)
        AppendUtf8(utf8, FromWindows1252(static_cast<unsigned char>(byte)));
    return utf8;
}

bool CodePageHolds(std::string_view utf8, unsigned codePage) {
    if (codePage == kUtf8CodePage) return IsWellFormed(utf8, nullptr);
    return codePage == kWindows1252 && IsWellFormed(utf8, IsWindows1252);
}

}  // namespace corvane::platform
