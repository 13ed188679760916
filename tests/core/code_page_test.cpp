#include <gtest/gtest.h>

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

}  // namespace
}  // namespace corvane
