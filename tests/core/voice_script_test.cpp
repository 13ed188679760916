// The voice script as the game reads it: tokens, comments, limits.
#include <gtest/gtest.h>

#include "voices/voice_script.h"

namespace corvane::voices {
namespace {

using namespace std::string_literals;
using Sounds = std::vector<std::string>;

std::string Repeat(std::string_view piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

// The sounds the game chooses among for the token, nullopt when it plays nothing.
std::optional<Sounds> Plays(std::string_view script, std::string_view token) {
    const std::optional<VoiceScript> parsed = ParseVoiceScript(script);
    if (!parsed) return std::nullopt;
    const VoiceEntry* entry = parsed->Find(token);
    if (!entry || entry->sounds.empty()) return std::nullopt;
    return entry->sounds;
}

struct Rule {
    const char* what;
    std::string script;
    std::string token;
    std::optional<Sounds> plays;
};

TEST(VoiceScript, ReadsAsTheGameReads) {
    const std::string id63(63, 'i'), id64(64, 'i');
    const std::string sounds64 = Repeat(" s \"t\"", 64);
    const Rule rules[] = {
        {"a plain entry", "male\nx { s \"t\" }", "x", Sounds{"s"}},
        {"the gender in any case", "NeUtEr x { s \"t\" }", "x", Sounds{"s"}},
        {"a quoted gender", "\"female\" x { s \"t\" }", "x", Sounds{"s"}},
        {"no gender", "robot x { s \"t\" }", "x", std::nullopt},
        {"a UTF-8 byte-order mark is white space", "\xEF\xBB\xBFmale x { s \"t\" }", "x",
         Sounds{"s"}},
        {"bytes from 0x80 up end a word", "male x\xA0{ s\xFF\"t\" }", "x", Sounds{"s"}},
        {"but stay in a quoted token", "male x { \"s\xE9\" \"t\" }", "x", Sounds{"s\xE9"}},
        {"comments where a token starts", "// c\nmale /* c\n */ x { s // c\n \"t\" }", "x",
         Sounds{"s"}},
        {"no comment inside a word", "male x { a//b \"t\" a/*b \"t\" }", "x",
         Sounds{"a//b", "a/*b"}},
        {"no comment inside quotes", "male x { \"a // b\" \"t\" }", "x", Sounds{"a // b"}},
        {"a quoted token spans lines", "male x { \"a\nb\" \"t\" }", "x", Sounds{"a\nb"}},
        {"a quoted token cut to 1,024", "male x { \"" + std::string(1500, 'q') + "\" \"t\" }", "x",
         Sounds{std::string(1024, 'q')}},
        {"a word of 1,023", "male x { " + std::string(1023, 'w') + " \"t\" }", "x",
         Sounds{std::string(1023, 'w')}},
        {"a word of 1,024 ends the text",
         "male x { s \"t\" } y { " + std::string(1024, 'w') + " \"t\" }", "x", Sounds{"s"}},
        {"...leaving out the entry it is in", "male x { " + std::string(1024, 'w') + " \"t\" }",
         "x", std::nullopt},
        {"\"\" ends the text", "male x { s \"t\" } y { s \"\" }", "y", std::nullopt},
        {"...keeping what was read", "male x { s \"t\" } \"\" { s \"t\" }", "x", Sounds{"s"}},
        {"a brace is a token only alone", "male x{ s \"t\" }", "x", std::nullopt},
        {"a quoted brace is a brace", "male x \"{\" s \"t\" \"}\"", "x", Sounds{"s"}},
        {"an ID without '{' stops the reading", "male x { s \"t\" } y s \"t\" } z { s \"t\" }", "z",
         std::nullopt},
        {"...keeping the entries before", "male x { s \"t\" } y s \"t\" }", "x", Sounds{"s"}},
        {"an entry the text ends in", "male x { s \"t\" } y { s \"t\"", "y", std::nullopt},
        {"a sound without its chat", "male y { s }", "y", std::nullopt},
        {"a NUL outside quotes ends the text", "male x { s \"t\" }\0 y { s \"t\" }"s, "y",
         std::nullopt},
        {"a NUL ends a quoted token, and the game reads on after it",
         "male x { s \"t\0\" } y { s \"t\" }"s, "x", Sounds{"s", " } y { s "}},
        {"an empty entry plays nothing", "male x { }", "x", std::nullopt},
        {"the first entry of an ID", "male x { a \"t\" } X { b \"t\" }", "x", Sounds{"a"}},
        {"IDs without ASCII case", "male Take_Cover { s \"t\" }", "TAKE_cover", Sounds{"s"}},
        {"'\\' and '/' differ in an ID", "male a\\b { s \"t\" }", "a/b", std::nullopt},
        {"an ID of 63", "male " + id63 + " { s \"t\" }", id63, Sounds{"s"}},
        {"an ID of 64 is never matched", "male " + id64 + " { s \"t\" }", id64, std::nullopt},
        {"64 sounds, then the '}' is taken for an ID", "male x {" + sounds64 + " } y { s \"t\" }",
         "y", std::nullopt},
        {"...and where a '{' follows it, read as one", "male x {" + sounds64 + " } { s \"t\" }",
         "}", Sounds{"s"}},
        {"past 64 sounds, reading stops", "male x {" + sounds64 + " s64 \"t\" } y { s \"t\" }", "y",
         std::nullopt},
    };
    for (const Rule& rule : rules) {
        EXPECT_EQ(Plays(rule.script, rule.token), rule.plays) << rule.what;
    }
}

TEST(VoiceScript, StopsAtTheGamesLimits) {
    std::string text = "male\n";
    for (int i = 0; i < 65; ++i)
        text += "id" + std::to_string(i) + " { s" + std::to_string(i) + " \"t\" }\n";
    auto script = ParseVoiceScript(text);
    ASSERT_TRUE(script);
    EXPECT_EQ(script->entries.size(), 64u);
    EXPECT_TRUE(script->Find("id63"));
    EXPECT_FALSE(script->Find("id64"));

    std::string many = "male\nx {";
    for (int i = 0; i < 70; ++i) many += " s" + std::to_string(i) + " \"t\"";
    many += " } y { s \"t\" }";
    script = ParseVoiceScript(many);
    ASSERT_TRUE(script);
    ASSERT_EQ(script->entries.size(), 1u) << "the game reads on with s64 as the next ID";
    EXPECT_EQ(script->entries[0].sounds.size(), 64u);
    EXPECT_EQ(script->entries[0].sounds.back(), "s63");
}

TEST(VoiceScript, IgnoresAScriptOf16384BytesOrMore) {
    std::string text = "male x { s \"t\" } //";
    text.resize(16383, '.');
    EXPECT_TRUE(ParseVoiceScript(text));
    text.push_back('.');
    EXPECT_FALSE(ParseVoiceScript(text));
}

}  // namespace
}  // namespace corvane::voices
