#include "menulook/shader_script_tokens.h"

#include <algorithm>

namespace corvane::menulook {
namespace {

bool IsSpace(char c) { return static_cast<signed char>(c) <= ' '; }

}  // namespace

ShaderTokens::ShaderTokens(std::string_view text) : text_(text.substr(0, text.find('\0'))) {}

// COM_ParseExt's loop: white space, then a comment or the token, over again.
ShaderTokens::Found ShaderTokens::SkipSpaceAndComments(bool allowLineBreaks) {
    bool hasNewLines = false;
    for (;;) {
        while (at_ < text_.size() && IsSpace(text_[at_])) {
            if (text_[at_] == '\n') hasNewLines = true;
            ++at_;
        }
        if (at_ == text_.size()) return Found::kEnd;
        // Checked before each comment, so a line break after a comment counts too.
        if (hasNewLines && !allowLineBreaks) return Found::kLineBreak;
        const std::string_view rest = text_.substr(at_);
        if (rest.starts_with("//")) {
            const std::size_t end = text_.find('\n', at_ + 2);
            at_ = end == std::string_view::npos ? text_.size() : end;
        } else if (rest.starts_with("/*")) {
            const std::size_t end = text_.find("*/", at_ + 2);
            at_ = end == std::string_view::npos ? text_.size() : end + 2;
        } else {
            return Found::kToken;
        }
    }
}

std::string_view ShaderTokens::Next(bool allowLineBreaks) {
    if (ended_) return {};
    const Found found = SkipSpaceAndComments(allowLineBreaks);
    if (found == Found::kEnd) ended_ = true;
    if (found != Found::kToken) return {};
    if (text_[at_] == '"') {
        const std::size_t start = at_ + 1;
        const std::size_t end = text_.find('"', start);
        at_ = end == std::string_view::npos ? text_.size() : end + 1;
        const std::size_t length = (end == std::string_view::npos ? text_.size() : end) - start;
        return text_.substr(start, std::min(length, kMaxShaderTokenSize));
    }
    const std::size_t start = at_;
    while (at_ < text_.size() && !IsSpace(text_[at_])) ++at_;
    const std::string_view word = text_.substr(start, at_ - start);
    return word.size() < kMaxShaderTokenSize ? word : std::string_view();
}

void ShaderTokens::SkipRestOfLine() {
    const std::size_t end = text_.find('\n', at_);
    at_ = end == std::string_view::npos ? text_.size() : end + 1;
}

bool ShaderTokens::SkipBracedSection(int depth) {
    do {
        const std::string_view token = Next();
        if (token == "{") ++depth;
        if (token == "}") --depth;
    } while (depth != 0 && !ended_);
    return depth == 0;
}

std::string CompressShaderText(std::string_view text) {
    text = text.substr(0, text.find('\0'));
    std::string out;
    out.reserve(text.size());
    bool newline = false, whitespace = false;
    std::size_t in = 0;
    const auto skipTo = [&](std::string_view end, std::size_t past) {
        const std::size_t at = text.find(end, in);
        in = at == std::string_view::npos ? text.size() : at + past;
    };
    while (in < text.size()) {
        const char c = text[in];
        const char next = in + 1 < text.size() ? text[in + 1] : '\0';
        if ((c == '/' && next == '/') || c == '#') {
            skipTo("\n", 0);
        } else if (c == '/' && next == '*') {
            skipTo("*/", 2);  // from the '/', so "/*/" is a whole comment here
        } else if (c == '\n' || c == '\r') {
            newline = true;
            ++in;
        } else if (c == ' ' || c == '\t') {
            whitespace = true;
            in = std::min(text.find_first_not_of(" \t", in), text.size());
        } else {
            if (newline)
                out += '\n';
            else if (whitespace)
                out += ' ';
            newline = whitespace = false;
            if (c == '"') {
                const std::size_t end = text.find('"', in + 1);
                const std::size_t stop = end == std::string_view::npos ? text.size() : end + 1;
                out.append(text.substr(in, stop - in));
                in = stop;
            } else {
                out += c;
                ++in;
            }
        }
    }
    return out;
}

}  // namespace corvane::menulook
