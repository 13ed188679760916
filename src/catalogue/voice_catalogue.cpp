#include "catalogue/voice_catalogue.h"

#include <array>
#include <span>
#include <string_view>

namespace corvane {
namespace {

struct Entry {
    std::string_view text;
    std::string_view token;
};

// Index 0 is the empty entry shared by both sets.
constexpr std::array<Entry, kStandardSize + 1> kStandard{{
    {"", ""},
    {"Advance!", "advance"},
    {"Affirmative", "affirmative"},
    {"Awaiting orders", "await_orders"},
    {"Be careful", "careful"},
    {"Check your fire!", "check_fire"},
    {"Clear!", "clear"},
    {"Cover me!", "cover_me"},
    {"Fire in the hole!", "fire_hole"},
    {"Go check that out", "check_out"},
    {"Got him!", "got_him"},
    {"Got it!", "got_it"},
    {"Grenade!", "grenade"},
    {"Hold position!", "hold_position"},
    {"I need backup!", "need_backup"},
    {"Man down!", "man_down"},
    {"Negative", "negative"},
    {"Objective complete", "obj_complete"},
    {"Sniper!", "sniper"},
    {"Take cover!", "take_cover"},
    {"Under fire!", "under_fire"},
    {"Yes sir!", "yes_sir"},
}};

constexpr std::array<Entry, kZarnSize + 1> kZarn{{
    {"", ""},
    {"Advance!", "advance"},
    {"Affirmative", "affirmative"},
    {"Awaiting Orders", "await_orders"},
    {"Be careful", "careful"},
    {"Check your fire!", "check_fire"},
    {"Clear!", "clear"},
    {"Come get some!", "get_some"},
    {"Come with me", "come_with_me"},
    {"Cover me!", "cover_me"},
    {"Cover my left!", "cover_left"},
    {"Cover my right!", "cover_right"},
    {"Eat lead, Sucka!", "eat_lead"},
    {"Find him!", "find"},
    {"Fire!", "fire"},
    {"Fire in the hole!", "fire_hole"},
    {"Get down!", "get_down"},
    {"Glad I'm not that guy!", "that_guy"},
    {"Go check that out", "check_out"},
    {"Go cry to mama!", "cry_to_mama"},
    {"Good work!", "good_work"},
    {"Got him!", "got_him"},
    {"Got it!", "got_it"},
    {"Grenade!", "grenade"},
    {"He wet his pants!", "wet_pants"},
    {"He's right here!", "over_here"},
    {"Hold position", "hold_position"},
    {"Holding", "holding"},
    {"How'd you like that!", "you_like"},
    {"Hurry!", "hurry"},
    {"I lost him", "lost_him"},
    {"I need backup!", "need_backup"},
    {"I'm gonna take 'em out", "bastards_out"},
    {"I'm hit!", "im_hit"},
    {"Incoming!", "incoming"},
    {"Kicking ass!", "kicking_ass"},
    {"Man down!", "man_down"},
    {"Medic!", "medic"},
    {"Move!", "move"},
    {"Negative", "negative"},
    {"Nice shot!", "nice_shot"},
    {"Objective Complete", "obj_complete"},
    {"Pair up!", "pair_up"},
    {"Secure the area!", "secure_the_area"},
    {"Shutup man!", "shuddup"},
    {"Sniper!", "sniper"},
    {"Spread out!", "spread_out"},
    {"Stop!", "stop"},
    {"Surround him!", "surround_him"},
    {"Take cover!", "take_cover"},
    {"Take him out!", "take_out"},
    {"Take point!", "take_point"},
    {"Take position!", "take_position"},
    {"Take that!", "take_that"},
    {"That was close!", "close"},
    {"To your east!", "east"},
    {"To your north!", "north"},
    {"To your south!", "south"},
    {"To your west!", "west"},
    {"Under fire!", "under_fire"},
    {"We're getting slaughtered!", "slaughtered"},
    {"What the?!", "what"},
    {"Yes Sir!", "yes_sir"},
    {"You scared?", "scared"},
    {"You want some of this?", "want_some"},
}};

std::span<const Entry> Entries(VoiceSet set) {
    if (set == VoiceSet::Standard) return kStandard;
    return kZarn;
}

const Entry& At(VoiceSet set, std::int16_t index) {
    auto entries = Entries(set);
    if (index < 0 || static_cast<std::size_t>(index) >= entries.size()) {
        throw SubscriptOutOfRange("Subscript out of range: voice index " + std::to_string(index));
    }
    return entries[static_cast<std::size_t>(index)];
}

}  // namespace

std::int16_t VoiceSetSize(VoiceSet set) {
    return set == VoiceSet::Standard ? kStandardSize : kZarnSize;
}

std::string ItemList(VoiceSet set, std::int16_t index) { return std::string(At(set, index).text); }
std::string VsayList(VoiceSet set, std::int16_t index) { return std::string(At(set, index).token); }

std::string DefaultItemList(std::int16_t index) { return ItemList(VoiceSet::Standard, index); }
std::string DefaultVsayList(std::int16_t index) { return VsayList(VoiceSet::Standard, index); }
std::string ZarnItemList(std::int16_t index) { return ItemList(VoiceSet::Zarn, index); }
std::string ZarnVsayList(std::int16_t index) { return VsayList(VoiceSet::Zarn, index); }

}  // namespace corvane
