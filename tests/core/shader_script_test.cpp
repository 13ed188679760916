// Shader scripts as the renderer reads them: its tokens, which scripts it lists and in what
// order, and which definition of a name it takes and what of it Corvane draws.
#include <gtest/gtest.h>

#include <cstdio>

#include "menulook/shader_script.h"
#include "menulook/shader_script_list.h"
#include "menulook/shader_script_tokens.h"

namespace corvane::menulook {
namespace {

using namespace std::string_literals;
using Strings = std::vector<std::string>;

// Every token up to the end; the empty ones that do not end the text too.
Strings AllTokens(std::string_view text, bool allowLineBreaks = true) {
    ShaderTokens tokens(text);
    Strings all;
    for (;;) {
        const std::string_view token = tokens.Next(allowLineBreaks);
        if (tokens.Ended()) return all;
        all.emplace_back(token);
    }
}

struct Tokenizing {
    const char* what;
    std::string text;
    Strings tokens;
};

TEST(ShaderTokens, ReadAsTheEngineFamilyReads) {
    const std::string word1023(1023, 'w'), word1024(1024, 'w');
    const Tokenizing cases[] = {
        {"words and braces", "a {\n\tb }", {"a", "{", "b", "}"}},
        {"comments where a token starts", "// c\na /* c\n */ b", {"a", "b"}},
        {"no comment inside a word", "a//b c/*d", {"a//b", "c/*d"}},
        {"a block comment left open ends the text", "a /* b", {"a"}},
        {"bytes from 0x80 up are white space",
         "a\xA0"
         "b\xFF",
         {"a", "b"}},
        {"but stay in quotes", "\"a\xA0 b\"", {"a\xA0 b"}},
        {"quotes span lines and keep comments", "\"a\n// b\" c", {"a\n// b", "c"}},
        {"an open quote runs to the end", "a \"b c", {"a", "b c"}},
        {"\"\" is empty but not the end", "a \"\" b", {"a", "", "b"}},
        {"a quoted token keeps 1,024 bytes",
         "\"" + std::string(1500, 'q') + "\"",
         {std::string(1024, 'q')}},
        {"a word of 1,023", word1023, {word1023}},
        {"a word of 1,024 is empty", word1024 + " b", {"", "b"}},
        {"a NUL ends the text", "a\0b"s, {"a"}},
    };
    for (const Tokenizing& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(AllTokens(c.text), c.tokens);
    }
}

TEST(ShaderTokens, StopAtLineBreaksWhereAsked) {
    ShaderTokens tokens("map a\nmap // c\nb\nmap /* c */ d");
    EXPECT_EQ(tokens.Next(), "map");
    EXPECT_EQ(tokens.Next(false), "a");
    EXPECT_EQ(tokens.Next(false), "");
    EXPECT_FALSE(tokens.Ended());
    EXPECT_EQ(tokens.Next(), "map");
    EXPECT_EQ(tokens.Next(false), "");  // the line break after the comment
    EXPECT_EQ(tokens.Next(), "b");
    EXPECT_EQ(tokens.Next(), "map");
    EXPECT_EQ(tokens.Next(false), "d");
    EXPECT_EQ(tokens.Next(false), "");
    EXPECT_TRUE(tokens.Ended());
}

TEST(ShaderTokens, SkipBracedSectionsAndLines) {
    ShaderTokens nested("{ a { b } {c} } d");
    EXPECT_TRUE(nested.SkipBracedSection(0));
    EXPECT_EQ(nested.Next(), "d");
    ShaderTokens quoted("{ a \"}\" b");
    EXPECT_TRUE(quoted.SkipBracedSection(0));
    EXPECT_EQ(quoted.Next(), "b");

    ShaderTokens open("{ a { b }");
    EXPECT_FALSE(open.SkipBracedSection(0));
    ShaderTokens notABrace("a b");
    EXPECT_TRUE(notABrace.SkipBracedSection(0));  // one token, as depth stays 0
    EXPECT_EQ(notABrace.Next(), "b");

    ShaderTokens line("a b c\nd");
    EXPECT_EQ(line.Next(), "a");
    line.SkipRestOfLine();
    EXPECT_EQ(line.Next(), "d");
}

struct Compressing {
    const char* what;
    std::string text, squeezed;
};

TEST(ShaderTokens, CompressAsTheRendererDoes) {
    const Compressing cases[] = {
        {"white space made one, the last left out", "  a \t b  ", " a b"},
        {"line breaks made one", "a \r\n\n  b\n", "a\nb"},
        {"line comments", "a // c\nb", "a\nb"},
        {"'#' comments anywhere", "a#c } }\nb", "a\nb"},
        {"block comments join words", "a/*x\ny*/b", "ab"},
        {"\"/*/\" is a whole comment here", "a /*/ b", "a b"},
        {"quoted text as it is", "a \"b  // c\" d", "a \"b  // c\" d"},
        {"an open quote keeps the rest", "a \"b  c", "a \"b  c"},
        {"a NUL ends the text", "a\0b"s, "a"},
    };
    for (const Compressing& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CompressShaderText(c.text), c.squeezed);
    }
}

TEST(ShaderScriptList, ListsAsTheEngineLists) {
    const std::vector<ListedPlace> places = {
        {false,
         {"shaders/menus.shader", "shaders/ui/frames.shader", "shaders/ui/deep/no.shader",
          "shaders.shader", "gfx/no.shader", "shaders/no.txt", "SHADERS/Upper.SHADER"}},
        {true, {"b.shader", "c.shader", "a.shader", "MENUS.shader", "d.txt", "\xE9.shader"}},
        {false, {"shaders/a.shader", "shaders/e.shader"}},
    };
    EXPECT_EQ(ListShaderScripts(places),
              (Strings{"menus.shader", "ui/frames.shader", "Upper.SHADER", "c.shader", "b.shader",
                       "a.shader", "\xE9.shader", "e.shader"}));
}

TEST(ShaderScriptList, HoldsAsManyAsTheEnginesList) {
    ListedPlace archive, loose{true, {}};
    for (int i = 0; i < 4000; ++i)
        archive.names.push_back("shaders/" + std::to_string(i) + ".shader");
    for (int i = 0; i < 200; ++i) loose.names.push_back("x" + std::to_string(i) + ".shader");
    const Strings listed = ListShaderScripts({archive, loose});
    ASSERT_EQ(listed.size(), kMaxShaderScripts);
    EXPECT_EQ(listed[3999], "3999.shader");
    EXPECT_EQ(listed[4000], "x99.shader");  // the loose ones sorted, the last first
}

TEST(ShaderScriptList, SortsOnlyTheLooseFilesTheListHolds) {
    // The folder's 4,096th file is not kept, though it would sort before the 4,095th.
    ListedPlace loose{true, {}};
    for (int i = 4094; i >= 0; --i) {
        char name[16];
        std::snprintf(name, sizeof name, "m%04d.shader", i);
        loose.names.push_back(name);
    }
    loose.names.push_back("m0000a.shader");
    const Strings listed = ListShaderScripts({loose});
    ASSERT_EQ(listed.size(), kMaxShaderScripts);
    EXPECT_EQ(listed.back(), "m0000.shader");
}

std::string Describe(const std::optional<ShaderDefinition>& definition) {
    if (!definition) return "undefined";
    if (!definition->loads) return "fails";
    switch (definition->first.kind) {
        case StageImage::Kind::kNone:
            return "no image";
        case StageImage::Kind::kWhite:
            return "white";
        case StageImage::Kind::kFile:
            break;
    }
    return definition->first.file + (definition->first.clamp ? " clamped" : " repeated");
}

// The files, each with " clamped" where it clamps.
Strings FilesOf(const ShaderDefinition& definition) {
    Strings files;
    for (const StageImage& file : definition.files)
        files.push_back(file.file + (file.clamp ? " clamped" : ""));
    return files;
}

std::vector<ShaderScript> Scripts(const Strings& texts) {
    std::vector<ShaderScript> scripts;
    for (const std::string& text : texts)
        scripts.push_back({std::to_string(scripts.size()) + ".shader", text});
    return scripts;
}

std::optional<ShaderDefinition> FindIn(const Strings& texts, const std::string& name) {
    return ShaderScripts(Scripts(texts)).Find({name})[0];
}

struct Finding {
    const char* what;
    Strings scripts;
    std::string name;
    std::string found;
};

TEST(ShaderScripts, TakeTheDefinitionTheRendererTakes) {
    const std::string nine = "x {" + [] {
        std::string stages;
        for (int i = 0; i < 9; ++i) stages += " { map s" + std::to_string(i) + " }";
        return stages;
    }();
    const Finding cases[] = {
        {"a map", {"x { { map gfx/a.tga } }"}, "x", "gfx/a.tga repeated"},
        {"a clampmap", {"x { { clampmap gfx/a } }"}, "x", "gfx/a clamped"},
        {"names without case", {"GFX/Menus/X { { MAP a } }"}, "gfx/menus/x", "a repeated"},
        {"not another name", {"x { { map a } }"}, "x.tga", "undefined"},
        {"the first stage", {"x { { map a } { map b } }"}, "x", "a repeated"},
        {"a stage's last map", {"x { { map a\nclampmap b } }"}, "x", "b clamped"},
        {"$whiteimage", {"x { { map $WhiteImage } }"}, "x", "white"},
        {"$lightmap, which 2D has not", {"x { { map $lightmap } }"}, "x", "white"},
        {"only map knows $whiteimage",
         {"x { { clampmap $whiteimage } }"},
         "x",
         "$whiteimage clamped"},
        {"an animMap's first frame", {"x { { animMap 10 a b\n} }"}, "x", "a repeated"},
        {"a clampanimMap", {"x { { clampanimMap 10 a b\n} }"}, "x", "a clamped"},
        {"a videoMap", {"x { { videoMap a.roq } }"}, "x", "no image"},
        {"a videoMap after a map", {"x { { map a\nvideoMap v.roq } }"}, "x", "no image"},
        {"a videoMap without its film", {"x { { videoMap\n} }"}, "x", "fails"},
        {"frames run to the line's end", {"x { { animMap 10 a b } }"}, "x", "fails"},
        {"a stage without a map", {"x { { rgbGen vertex } { map a } }"}, "x", "no image"},
        {"other keywords pass",
         {"x { surfaceparm nolightmap { blendfunc blend map a } }"},
         "x",
         "a repeated"},
        {"eight stages",
         {"x { { map s }" + std::string(" { }") + " { } { } { } { } { } { } }"},
         "x",
         "s repeated"},
        {"nine stages", {nine + " }"}, "x", "fails"},
        {"no stage", {"x { surfaceparm nolightmap }"}, "x", "fails"},
        {"a map without its image", {"x { { map\na } }"}, "x", "fails"},
        {"an animMap without frequency", {"x { { animMap\n10 a\n} }"}, "x", "fails"},
        {"an alphaFunc without its test", {"x { { map a alphaFunc\n} }"}, "x", "fails"},
        {"a depthfunc without its function", {"x { { map a depthFunc\n} }"}, "x", "fails"},
        {"a qer line is skipped", {"x { qer_editorimage }a\n{ map a } }"}, "x", "a repeated"},
        {"a q3map line too", {"x { q3map_lightimage }a\n{ map a } }"}, "x", "a repeated"},
        {"but not q3map_sun's", {"x { q3map_sun }a\n{ map a } }"}, "x", "fails"},
        {"nor q3map_material's", {"x { q3map_material }a\n{ map a } }"}, "x", "fails"},
        {"nor q3map_surfacelight's", {"x { q3map_surfacelight }a\n{ map a } }"}, "x", "fails"},
        {"'#' squeezes out the rest of a line", {"x { { map a#b } }"}, "x", "fails"},
        {"...which may leave it whole", {"x { { map a#b\n} }"}, "x", "a repeated"},
        {"the first of one script", {"x { { map a } }\nx { { map b } }"}, "x", "a repeated"},
        {"the last script listed", {"x { { map a } }", "x { { map b } }"}, "x", "b repeated"},
        {"a script without its braces is left out",
         {"x { { map a } }", "x { { map b } }\ny {"},
         "x",
         "a repeated"},
        {"...also for a name without its '{'",
         {"x { { map a } }", "x { { map b } } y"},
         "x",
         "a repeated"},
        {"a comment open at a script's end runs into the next",
         {"x { { map a } }", "y { { map b } } /* open"},
         "x",
         "undefined"},
        {"a script ends at a NUL", {"x { { map a } }", "y { { map b } }\0z {"s}, "x", "a repeated"},
        {"the renderer's table skips a line after '#'",
         {"\"#\" q x { { map a } }\nx { { map b } }"},
         "x",
         "b repeated"},
        {"then it looks through the text", {"\"#\" q y { { map c } }"}, "y", "c repeated"},
        {"where a name may lack its '{'", {"\"#\" p q r\nx { { map a } }"}, "q", "fails"},
    };
    for (const Finding& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Describe(FindIn(c.scripts, c.name)), c.found);
    }
}

TEST(ShaderScripts, NameEveryImageTheStagesNeed) {
    const auto found =
        FindIn({"x { { map a clampmap b } { animMap 1 c d\n} { map $whiteimage } }"}, "x");
    ASSERT_TRUE(found && found->loads);
    EXPECT_EQ(FilesOf(*found), (Strings{"a", "b clamped", "c", "d"}));

    std::string frames;
    for (int i = 0; i < 40; ++i) frames += " f" + std::to_string(i);
    const auto animated = FindIn({"x { { animMap 1" + frames + "\n} }"}, "x");
    ASSERT_TRUE(animated && animated->loads);
    EXPECT_EQ(animated->files.size(), kMaxAnimationFrames);
    EXPECT_EQ(animated->files.back().file, "f31");
}

TEST(ShaderScripts, FindManyNamesAtOnce) {
    const ShaderScripts scripts(Scripts({"a { { map 1 } } b { { map 2 } }"}));
    const auto found = scripts.Find({"b", "c", "A", "b"});
    EXPECT_EQ(Describe(found[0]), "2 repeated");
    EXPECT_EQ(Describe(found[1]), "undefined");
    EXPECT_EQ(Describe(found[2]), "1 repeated");
    EXPECT_EQ(Describe(found[3]), "2 repeated");
}

// A definition padded with spaces to the size.
std::string Padded(const std::string& definition, std::size_t size) {
    return definition + std::string(size - definition.size(), ' ');
}

TEST(ShaderScripts, ReadScriptsUpTo1MiBAnd16MiBInAll) {
    const std::string late = "x { { map late } }";
    EXPECT_EQ(Describe(FindIn({"x { { map early } }", Padded(late, kMaxShaderScriptSize)}, "x")),
              "late repeated");
    const ShaderScripts tooLarge(
        Scripts({"x { { map early } }", Padded(late, kMaxShaderScriptSize + 1)}));
    EXPECT_EQ(Describe(tooLarge.Find({"x"})[0]), "early repeated");
    EXPECT_EQ(tooLarge.LeftOut(), Strings{"shaders/1.shader: larger than 1 MiB, or unreadable"});

    // Each counts with the line break the renderer puts after it.
    Strings texts(15, Padded("x { { map early } }", kMaxShaderScriptSize - 1));
    texts.push_back(Padded(late, kMaxShaderScriptSize - 1));
    EXPECT_EQ(Describe(FindIn(texts, "x")), "late repeated");
    texts.back() = Padded("x { { map early } }", kMaxShaderScriptSize - 1);
    texts.push_back("");
    texts.push_back(late);
    const ShaderScripts tooMuch(Scripts(texts));
    EXPECT_EQ(Describe(tooMuch.Find({"x"})[0]), "early repeated");
    EXPECT_EQ(tooMuch.LeftOut(), (Strings{"shaders/16.shader: past 16 MiB of shader scripts",
                                          "shaders/17.shader: past 16 MiB of shader scripts"}));
}

TEST(ShaderScripts, SayWhichScriptsAreLeftOut) {
    std::vector<ShaderScript> scripts = Scripts({"x { { map a } }", "y {"});
    scripts.push_back({"unread.shader", std::nullopt});
    const ShaderScripts read(scripts);
    EXPECT_EQ(read.LeftOut(), (Strings{"shaders/1.shader: a shader without its braces",
                                       "shaders/unread.shader: larger than 1 MiB, or unreadable"}));
    EXPECT_EQ(Describe(read.Find({"x"})[0]), "a repeated");
}

}  // namespace
}  // namespace corvane::menulook
