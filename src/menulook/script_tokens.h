// The tokens of a menu file as the UI is handed them by trap_PC_ReadToken: the engine's script
// reader (l_script.cpp) over the compressed text, its precompiler (l_precomp.cpp) with the global
// defines of ui/menudef.h, and the hand-over (PC_ReadTokenHandle).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "menulook/script_compress.h"

namespace corvane::menulook {

inline constexpr std::size_t kMaxToken = 1024;  // MAX_TOKEN, l_script.h

enum class TokenType { String = 1, Literal = 2, Number = 3, Name = 4, Punctuation = 5 };

struct Token {
    TokenType type = TokenType::Name;
    // As the UI sees it: a double-quoted string without its quotes and cut at a NUL its escapes
    // made; a literal with its single quotes; a number without its l and u suffixes.
    std::string text;
    int intValue = 0;
    float floatValue = 0;
    int line = 0;  // in the file, from 1
};

class ScriptTokens {
public:
    explicit ScriptTokens(std::string_view file);

    // The next token, nullopt at the end. Throws Refused, naming the line, where the engine's
    // reader fails on the text, and at a # or $ directive, which the look does not run.
    std::optional<Token> Next();

    // The line of the last token read, or of the end.
    int Line() const { return line_; }

private:
    char At(std::size_t i) const { return i < script_.text.size() ? script_.text[i] : '\0'; }
    int LineAt(std::size_t i) const;
    [[noreturn]] void Fail(const std::string& what) const;

    bool SkipWhiteSpace();
    void ReadString(Token& token, char quote);
    char ReadEscape();
    void ReadName(Token& token);
    void ReadNumber(Token& token);
    void ReadPunctuation(Token& token);

    CompressedScript script_;
    std::size_t at_ = 0;
    int line_ = 1;
};

}  // namespace corvane::menulook
