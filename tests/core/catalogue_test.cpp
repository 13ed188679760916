#include <gtest/gtest.h>

#include <set>
#include <type_traits>

#include "catalogue/voice_catalogue.h"

namespace corvane {
namespace {

using Lookup = std::string (*)(std::int16_t);

struct Case {
    const char* name;
    Lookup lookup;
    std::int16_t index;
    const char* expected;
};

TEST(VoiceCatalogue, ReturnsTheTabledEntries) {
    const Case cases[] = {
        {"DefaultItemList", DefaultItemList, 0, ""},
        {"DefaultVsayList", DefaultVsayList, 0, ""},
        {"ZarnItemList", ZarnItemList, 0, ""},
        {"ZarnVsayList", ZarnVsayList, 0, ""},
        {"DefaultItemList", DefaultItemList, 1, "Advance!"},
        {"DefaultItemList", DefaultItemList, 21, "Yes sir!"},
        {"DefaultVsayList", DefaultVsayList, 21, "yes_sir"},
        {"ZarnItemList", ZarnItemList, 64, "You want some of this?"},
        {"ZarnVsayList", ZarnVsayList, 64, "want_some"},
        {"ZarnItemList", ZarnItemList, 14, "Fire!"},
        {"ZarnItemList", ZarnItemList, 15, "Fire in the hole!"},
        {"ZarnItemList", ZarnItemList, 12, "Eat lead, Sucka!"},
        {"ZarnItemList", ZarnItemList, 32, "I'm gonna take 'em out"},
        {"ZarnVsayList", ZarnVsayList, 32, "bastards_out"},
        {"ZarnVsayList", ZarnVsayList, 25, "over_here"},
        {"ZarnVsayList", ZarnVsayList, 44, "shuddup"},
        {"ZarnItemList", ZarnItemList, 61, "What the?!"},
        {"ZarnItemList", ZarnItemList, 63, "You scared?"},
        {"ZarnItemList", ZarnItemList, 60, "We're getting slaughtered!"},
        {"ZarnVsayList", ZarnVsayList, 43, "secure_the_area"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.lookup(c.index), c.expected) << c.name << "(" << c.index << ")";
    }
}

static_assert(std::is_base_of_v<std::exception, SubscriptOutOfRange>,
              "callers that catch std::exception catch it too");

TEST(VoiceCatalogue, IndexesOutsideTheListRaiseSubscriptOutOfRange) {
    const std::pair<Lookup, std::int16_t> cases[] = {
        {DefaultItemList, 22},     {DefaultVsayList, 22}, {ZarnItemList, 65},
        {ZarnVsayList, 65},        {DefaultItemList, -1}, {DefaultVsayList, -1},
        {ZarnItemList, -1},        {ZarnVsayList, -1},    {ZarnVsayList, INT16_MIN},
        {ZarnVsayList, INT16_MAX},
    };
    for (auto [lookup, index] : cases) {
        EXPECT_THROW(lookup(index), SubscriptOutOfRange) << index;
    }
    try {
        ZarnVsayList(-1);
        FAIL() << "no error";
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "Subscript out of range: voice index -1");
    }
}

TEST(VoiceCatalogue, SharedTokensKeepEachSetsOwnText) {
    const struct {
        const char* token;
        const char* standard;
        const char* zarn;
    } rows[] = {
        {"await_orders", "Awaiting orders", "Awaiting Orders"},
        {"hold_position", "Hold position!", "Hold position"},
        {"obj_complete", "Objective complete", "Objective Complete"},
        {"yes_sir", "Yes sir!", "Yes Sir!"},
    };
    auto textOf = [](VoiceSet set, const std::string& token) {
        for (std::int16_t i = 1; i <= VoiceSetSize(set); ++i) {
            if (VsayList(set, i) == token) return ItemList(set, i);
        }
        return std::string("<missing>");
    };
    for (const auto& row : rows) {
        EXPECT_EQ(textOf(VoiceSet::Standard, row.token), row.standard);
        EXPECT_EQ(textOf(VoiceSet::Zarn, row.token), row.zarn);
    }
}

TEST(VoiceCatalogue, EverySetHasDistinctTokensAndTextsAndZarnHoldsEveryStandardToken) {
    std::set<std::string> zarnTokens;
    for (VoiceSet set : {VoiceSet::Zarn, VoiceSet::Standard}) {
        std::set<std::string> tokens, foldedTexts;
        for (std::int16_t i = 1; i <= VoiceSetSize(set); ++i) {
            std::string token = VsayList(set, i), text = ItemList(set, i);
            EXPECT_TRUE(tokens.insert(token).second) << token;
            for (char& ch : text)
                ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            EXPECT_TRUE(foldedTexts.insert(text).second) << text;
            EXPECT_EQ(token.find_first_not_of("abcdefghijklmnopqrstuvwxyz_"), std::string::npos);
            if (set == VoiceSet::Zarn) zarnTokens.insert(token);
            if (set == VoiceSet::Standard) {
                EXPECT_TRUE(zarnTokens.count(token)) << token;
            }
        }
    }
    EXPECT_EQ(VoiceSetSize(VoiceSet::Standard), 21);
    EXPECT_EQ(VoiceSetSize(VoiceSet::Zarn), 64);
}

}  // namespace
}  // namespace corvane
