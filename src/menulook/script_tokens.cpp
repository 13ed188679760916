#include "menulook/script_tokens.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "menulook/refused.h"
#include "menulook/script_numbers.h"
#include "menulook/x86_numbers.h"

namespace corvane::menulook {
namespace {

// The punctuation of the script reader (default_punctuations, l_script.cpp); the longest that
// matches is taken.
constexpr std::array<std::string_view, 52> kPunctuation = {
    ">>=", "<<=", "...", "##", "&&", "||", ">=", "<=", "==", "!=", "*=", "/=", "%=",
    "+=",  "-=",  "++",  "--", "&=", "|=", "^=", ">>", "<<", "->", "::", ".*", "*",
    "/",   "%",   "+",   "-",  "=",  "&",  "|",  "^",  "~",  "!",  ">",  "<",  ".",
    ",",   ";",   ":",   "?",  "(",  ")",  "{",  "}",  "[",  "]",  "\\", "#",  "$"};

// The global defines the UI loads before its menus (trap_PC_LoadGlobalDefines("ui/menudef.h"),
// ui_main.c), as far as the values of the keywords read here use them. Names match with case.
struct Define {
    std::string_view name;
    int value;
};
constexpr Define kDefines[] = {
    {"ITEM_TYPE_TEXT", 0},
    {"ITEM_TYPE_BUTTON", 1},
    {"ITEM_TYPE_RADIOBUTTON", 2},
    {"ITEM_TYPE_CHECKBOX", 3},
    {"ITEM_TYPE_EDITFIELD", 4},
    {"ITEM_TYPE_COMBO", 5},
    {"ITEM_TYPE_LISTBOX", 6},
    {"ITEM_TYPE_MODEL", 7},
    {"ITEM_TYPE_OWNERDRAW", 8},
    {"ITEM_TYPE_NUMERICFIELD", 9},
    {"ITEM_TYPE_SLIDER", 10},
    {"ITEM_TYPE_YESNO", 11},
    {"ITEM_TYPE_MULTI", 12},
    {"ITEM_TYPE_BIND", 13},
    {"ITEM_TYPE_PASSWORDFIELD", 14},
    {"ITEM_TYPE_COMBOBOX", 15},
    {"ITEM_TYPE_TEXTSCROLL", 16},
    {"ITEM_ALIGN_LEFT", 0},
    {"ITEM_ALIGN_CENTER", 1},
    {"ITEM_ALIGN_RIGHT", 2},
    {"WINDOW_BORDER_NONE", 0},
    {"WINDOW_BORDER_FULL", 1},
    {"WINDOW_BORDER_HORZ", 2},
    {"WINDOW_BORDER_VERT", 3},
    {"WINDOW_STYLE_EMPTY", 0},
    {"WINDOW_STYLE_FILLED", 1},
    {"WINDOW_STYLE_SHADER", 2},
    {"WINDOW_STYLE_CINEMATIC", 3},
    {"MENU_TRUE", 1},
    {"MENU_FALSE", 0},
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// StripDoubleQuotes (l_script.cpp).
std::string Stripped(std::string text) {
    if (!text.empty() && text.front() == '"') text.erase(0, 1);
    if (!text.empty() && text.back() == '"') text.pop_back();
    return text;
}

}  // namespace

ScriptTokens::ScriptTokens(std::string_view file) : script_(CompressScript(file)) {}

int ScriptTokens::LineAt(std::size_t i) const { return script_.LineAt(i); }

void ScriptTokens::Fail(const std::string& what) const {
    throw Refused("line " + std::to_string(LineAt(at_)) + ": " + what);
}

// PS_ReadWhiteSpace: every byte up to the space, and from 0x80 up (the game's char is signed),
// is white space; comments once more, which compression can join anew. False at the end.
bool ScriptTokens::SkipWhiteSpace() {
    for (;;) {
        while (static_cast<signed char>(At(at_)) <= ' ') {
            if (At(at_) == '\0') return false;
            ++at_;
        }
        if (At(at_) == '/' && At(at_ + 1) == '/') {
            while (At(at_) != '\n') {
                if (At(at_) == '\0') return false;
                ++at_;
            }
            continue;
        }
        if (At(at_) == '/' && At(at_ + 1) == '*') {
            ++at_;
            do {
                if (At(++at_) == '\0') return false;
            } while (!(At(at_) == '*' && At(at_ + 1) == '/'));
            at_ += 2;
            if (At(at_) == '\0') return false;
            continue;
        }
        return true;
    }
}

// PS_ReadEscapeCharacter: C's escapes, \x with hex digits (every letter counting from A as 10),
// otherwise a decimal code, both held to 255; an unknown escape gives a NUL and keeps its letter.
char ScriptTokens::ReadEscape() {
    ++at_;  // the backslash
    const char c = At(at_);
    const std::string_view simple = "\\nrtvbfa'\"?";
    const std::string_view meaning = "\\\n\r\t\v\b\f\a'\"?";
    int value = 0;
    if (simple.find(c) != std::string_view::npos) {
        value = meaning[simple.find(c)];
    } else {
        const bool hex = c == 'x';
        if (hex) ++at_;
        for (;; ++at_) {
            const char d = At(at_);
            int digit;
            if (IsDigit(d)) {
                digit = d - '0';
            } else if (hex && d >= 'A' && d <= 'Z') {
                digit = d - 'A' + 10;
            } else if (hex && d >= 'a' && d <= 'z') {
                digit = d - 'a' + 10;
            } else {
                break;
            }
            value = WrapInt(static_cast<std::int64_t>(value) * (hex ? 16 : 10) + digit);
        }
        --at_;
        if (value > 0xFF) value = 0xFF;
    }
    ++at_;
    return static_cast<char>(value);
}

// PS_ReadString: the quotes kept; strings with only white space or comments between them are
// one; at most kMaxToken - 3 characters within.
void ScriptTokens::ReadString(Token& token, char quote) {
    token.type = quote == '"' ? TokenType::String : TokenType::Literal;
    token.text.push_back(At(at_++));
    for (;;) {
        if (token.text.size() >= kMaxToken - 2) {
            Fail("a quoted text is longer than " + std::to_string(kMaxToken - 4) + " characters");
        }
        const char c = At(at_);
        if (c == '\\') {
            token.text.push_back(ReadEscape());
        } else if (c == quote) {
            const std::size_t after = ++at_;
            if (!SkipWhiteSpace() || At(at_) != quote) {
                at_ = after;
                break;
            }
            ++at_;
        } else if (c == '\0') {
            Fail("a quoted text has no closing quote");
        } else if (c == '\n') {
            Fail("a quoted text runs over a line end");
        } else {
            token.text.push_back(c);
            ++at_;
        }
    }
    token.text.push_back(quote);
}

// PS_ReadName: letters, digits and '_', shorter than kMaxToken.
void ScriptTokens::ReadName(Token& token) {
    token.type = TokenType::Name;
    do {
        token.text.push_back(At(at_++));
        if (token.text.size() >= kMaxToken) {
            Fail("a name is longer than " + std::to_string(kMaxToken - 1) + " characters");
        }
    } while (IsLetter(At(at_)) || IsDigit(At(at_)) || At(at_) == '_');
}

// PS_ReadNumber: 0x hex, 0b binary, else digits and dots, octal when led by 0 and free of 8 and 9,
// a float when it holds a dot; then up to two of the suffixes l and u, which are dropped.
void ScriptTokens::ReadNumber(Token& token) {
    token.type = TokenType::Number;
    NumberKind kind;
    const char second = At(at_ + 1);
    if (At(at_) == '0' && (second == 'x' || second == 'X' || second == 'b' || second == 'B')) {
        kind = second == 'x' || second == 'X' ? NumberKind::Hex : NumberKind::Binary;
        token.text.push_back(At(at_++));
        token.text.push_back(At(at_++));
        for (;;) {
            const char c = At(at_);
            const bool digit = kind == NumberKind::Hex
                                   ? IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')
                                   : c == '0' || c == '1';
            if (!digit) break;
            token.text.push_back(At(at_++));
            if (token.text.size() >= kMaxToken) Fail("a number is too long");
        }
    } else {
        bool octal = At(at_) == '0', dot = false;
        for (;;) {
            const char c = At(at_);
            if (c == '.') {
                dot = true;
            } else if (c == '8' || c == '9') {
                octal = false;
            } else if (!IsDigit(c)) {
                break;
            }
            token.text.push_back(At(at_++));
            if (token.text.size() >= kMaxToken - 1) Fail("a number is too long");
        }
        kind = dot ? NumberKind::Float : octal ? NumberKind::Octal : NumberKind::Decimal;
    }
    bool isLong = false, isUnsigned = false;
    for (int i = 0; i < 2; ++i) {
        const char c = At(at_);
        if ((c == 'l' || c == 'L') && !isLong) {
            isLong = true;
            ++at_;
        } else if ((c == 'u' || c == 'U') && !isUnsigned && kind != NumberKind::Float) {
            isUnsigned = true;
            ++at_;
        }
    }
    const NumberValue value = ValueOf(token.text, kind);
    token.intValue = value.intValue;
    token.floatValue = value.floatValue;
}

void ScriptTokens::ReadPunctuation(Token& token) {
    token.type = TokenType::Punctuation;
    for (std::size_t length = 3; length > 0; --length) {
        for (std::string_view p : kPunctuation) {
            if (p.size() == length && script_.text.compare(at_, length, p) == 0) {
                token.text = p;
                at_ += length;
                return;
            }
        }
    }
    const char c = At(at_);
    // Written out by hand: printf would bring the C library's whole formatter into the exe.
    constexpr char kHex[] = "0123456789ABCDEF";
    const auto byte = static_cast<unsigned char>(c);
    const char code[] = {'0', 'x', kHex[byte >> 4], kHex[byte & 15], '\0'};
    Fail(c > ' ' && c < 0x7F ? "the character " + std::string(1, c) + " is not read by the game"
                             : std::string("the byte ") + code + " is not read by the game");
}

std::optional<Token> ScriptTokens::Next() {
    if (!SkipWhiteSpace()) {
        line_ = LineAt(script_.text.size());
        return std::nullopt;
    }
    Token token;
    token.line = line_ = LineAt(at_);
    const char c = At(at_);
    if (c == '"' || c == '\'') {
        ReadString(token, c);
    } else if (IsDigit(c) || (c == '.' && IsDigit(At(at_ + 1)))) {
        ReadNumber(token);
    } else if (IsLetter(c) || c == '_' || c == '@') {
        ReadName(token);
    } else {
        ReadPunctuation(token);
    }
    // PC_ReadToken: directives, and the defines. (It also joins a string to a string that follows
    // it, which here only the script reader's own joining makes.)
    if (token.type == TokenType::Punctuation && (token.text[0] == '#' || token.text[0] == '$')) {
        throw Refused("line " + std::to_string(token.line) + ": the precompiler's " +
                      token.text[0] + " directives are not read here");
    }
    if (token.type == TokenType::Name) {
        for (const Define& define : kDefines) {
            if (token.text == define.name) {
                token.type = TokenType::Number;
                token.text = std::to_string(define.value);
                token.intValue = define.value;
                token.floatValue = static_cast<float>(define.value);
                break;
            }
        }
    }
    // PC_ReadTokenHandle copies the token as a C string and strips a string's double quotes.
    token.text.resize(std::min(token.text.find('\0'), token.text.size()));
    if (token.type == TokenType::String) token.text = Stripped(std::move(token.text));
    return token;
}

}  // namespace corvane::menulook
