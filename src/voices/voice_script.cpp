#include "voices/voice_script.h"

#include "gamefiles/name.h"

namespace corvane::voices {
namespace {

// The game's tokenizer. Its text ends at a NUL; its char is signed, so every byte up to the
// space and every byte from 0x80 up is white space outside quotes. "//" and "/* */" are comments
// only where a token would start. A quoted token may span lines and ends at its closing quote or
// at a NUL, after which the game reads on.
class Tokens {
public:
    explicit Tokens(std::string_view text) : text_(text) {}

    // The next token, empty at the end of the text and for "" or an overlong word, both of which
    // the game reads as the end. The token lies in the text.
    std::string_view Next() {
        if (!SkipSpaceAndComments()) return {};
        if (text_[at_] == '"') return Quoted();
        const std::size_t start = at_;
        while (at_ < text_.size() && !IsSpace(text_[at_])) ++at_;
        const std::string_view word = text_.substr(start, at_ - start);
        return word.size() < kMaxTokenSize ? word : std::string_view();
    }

private:
    static bool IsSpace(char c) { return static_cast<signed char>(c) <= ' '; }
    char At(std::size_t i) const { return i < text_.size() ? text_[i] : '\0'; }

    // False at the end of the text, which a NUL here is too.
    bool SkipSpaceAndComments() {
        for (;;) {
            while (at_ < text_.size() && text_[at_] != '\0' && IsSpace(text_[at_])) ++at_;
            if (At(at_) == '\0') {
                at_ = text_.size();
                return false;
            }
            if (At(at_) == '/' && At(at_ + 1) == '/') {
                at_ += 2;
                while (At(at_) != '\0' && At(at_) != '\n') ++at_;
            } else if (At(at_) == '/' && At(at_ + 1) == '*') {
                at_ += 2;
                while (At(at_) != '\0' && !(At(at_) == '*' && At(at_ + 1) == '/')) ++at_;
                if (At(at_) != '\0') at_ += 2;
            } else {
                return true;
            }
        }
    }

    std::string_view Quoted() {
        const std::size_t start = ++at_;
        while (at_ < text_.size() && text_[at_] != '"' && text_[at_] != '\0') ++at_;
        const std::string_view token = text_.substr(start, at_ - start);
        if (at_ < text_.size()) ++at_;  // past the closing quote or the NUL
        return token.substr(0, kMaxTokenSize);
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

// The game compares tokens and IDs as Q_stricmp does.
using gamefiles::SameIgnoringCase;

bool IsGender(std::string_view token) {
    return SameIgnoringCase(token, "male") || SameIgnoringCase(token, "female") ||
           SameIgnoringCase(token, "neuter");
}

// Reads the sounds of one entry after its '{'; false when the text ends first, which drops the
// entry.
bool ReadSounds(Tokens& tokens, VoiceEntry& entry) {
    for (;;) {
        const std::string_view sound = tokens.Next();
        if (sound.empty()) return false;
        if (sound == "}") return true;
        if (tokens.Next().empty()) return false;  // its chat text
        entry.sounds.emplace_back(sound);
        if (entry.sounds.size() >= kMaxEntrySounds) return true;
    }
}

}  // namespace

const VoiceEntry* VoiceScript::Find(std::string_view id) const {
    for (const VoiceEntry& entry : entries) {
        if (entry.id.size() <= kMaxIdSize && SameIgnoringCase(entry.id, id)) return &entry;
    }
    return nullptr;
}

std::optional<VoiceScript> ParseVoiceScript(std::string_view text) {
    if (text.size() >= kMaxScriptSize) return std::nullopt;
    Tokens tokens(text);
    if (!IsGender(tokens.Next())) return std::nullopt;
    VoiceScript script;
    while (script.entries.size() < kMaxVoiceEntries) {
        VoiceEntry entry;
        entry.id = tokens.Next();
        if (entry.id.empty() || tokens.Next() != "{") break;
        if (!ReadSounds(tokens, entry)) break;
        script.entries.push_back(std::move(entry));
    }
    return script;
}

}  // namespace corvane::voices
