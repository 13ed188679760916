#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/code_page.h"

namespace corvane {
namespace {

// Windows refuses a default character for these; Wine takes one, so only the decision shows it.
TEST(CodePage, OnlySomeCodePagesTakeADefaultCharacter) {
    const struct {
        unsigned codePage;
        bool takesDefault;
    } cases[] = {
        {1252, true},   {1251, true},   {932, true},    {936, true},    {437, true},
        {20127, true},  {51932, true},  {57001, true},  {57012, true},  {65001, false},
        {65000, false}, {42, false},    {50220, false}, {50221, false}, {50222, false},
        {50225, false}, {50227, false}, {50229, false}, {52936, false}, {54936, false},
        {57002, false}, {57006, false}, {57011, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::TakesDefaultCharacter(c.codePage), c.takesDefault) << c.codePage;
    }
}

// The game's file names in its code page: Windows-1252 gives its five undefined bytes the C1
// controls of their value, and a UTF-8 name is taken only well formed, U+FFFD itself among them.
TEST(CodePage, ReadsNamesOfTheCodePageAndTellsWhichItHolds) {
    const struct {
        unsigned codePage;
        std::string text;
        std::optional<std::string> utf8;
    } names[] = {
        {1252, "caf\xE9", "caf\xC3\xA9"},
        {1252, "\x80\x9F", "\xE2\x82\xAC\xC5\xB8"},
        {1252, "\x81\x8D\x8F\x90\x9D", "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},
        {65001, "caf\xC3\xA9 \xEF\xBF\xBD", "caf\xC3\xA9 \xEF\xBF\xBD"},
        {65001, "caf\xE9", std::nullopt},
        {65001, "\xED\xA0\x80", std::nullopt},  // a surrogate
    };
    for (const auto& c : names) {
        EXPECT_EQ(platform::FromCodePage(c.text, c.codePage), c.utf8)
            << c.codePage << " " << c.text;
        if (c.utf8) {
            EXPECT_TRUE(platform::CodePageHolds(*c.utf8, c.codePage)) << *c.utf8;
        }
    }
    for (const char* beyond : {"\xC2\x80", "\xC4\x80", "\xE5\xA3\xB0"}) {  // U+0080, U+0100, U+58F0
        EXPECT_FALSE(platform::CodePageHolds(beyond, 1252)) << beyond;
        EXPECT_TRUE(platform::CodePageHolds(beyond, 65001)) << beyond;
    }
}

}  // namespace
}  // namespace corvane
