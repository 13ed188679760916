// The tokens of shader scripts as the engine reads them: its family's tokenizer (COM_ParseExt
// in the game's SDK, code/game/q_shared.c), SkipRestOfLine and SkipBracedSection as the renderer
// has them (OpenJK's codemp/qcommon/q_shared.c) and the renderer's squeezing of the scripts'
// text (COM_CompressShader in codemp/rd-vanilla/tr_shader.cpp). Text ends at its end or at a NUL.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace corvane::menulook {

inline constexpr std::size_t kMaxShaderTokenSize = 1024;  // the SDK's MAX_TOKEN_CHARS

class ShaderTokens {
public:
    explicit ShaderTokens(std::string_view text);

    // The next token; empty at the end, for "" and for a word of kMaxShaderTokenSize bytes or
    // more, and without allowLineBreaks before a line break. Its char is signed, so bytes from
    // 0x80 up are white space outside quotes, as every byte up to the space is. "//" and "/* */"
    // are comments only where a token would start. A quoted token may span lines; it keeps
    // kMaxShaderTokenSize bytes at most.
    std::string_view Next(bool allowLineBreaks = true);
    // Where COM_ParseExt has set its text pointer to null: it met the end looking for a token.
    bool Ended() const { return ended_; }
    // Past the next line break.
    void SkipRestOfLine();
    // Reads tokens until as many '}' as '{' close `depth` open braces; a quoted "{" counts.
    // False when the text ends first.
    bool SkipBracedSection(int depth);

private:
    enum class Found { kToken, kEnd, kLineBreak };
    Found SkipSpaceAndComments(bool allowLineBreaks);

    std::string_view text_;
    std::size_t at_ = 0;
    bool ended_ = false;
};

// COM_CompressShader: "//", "#" and "/* */" comments removed anywhere outside quotes, each run
// of white space made one line break or one space, quoted text kept as it is.
std::string CompressShaderText(std::string_view text);

}  // namespace corvane::menulook
