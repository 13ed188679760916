// The two voice sets: display texts and voice tokens, looked up by a 1-based index.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <utility>

namespace corvane {

enum class VoiceSet { Standard, Zarn };

// Raised for an index outside 0..N of a list. Not a std::out_of_range, whose copy-on-write text
// would link a second string class into the exe.
class SubscriptOutOfRange : public std::exception {
public:
    explicit SubscriptOutOfRange(std::string text) : text_(std::move(text)) {}
    const char* what() const noexcept override { return text_.c_str(); }

private:
    std::string text_;
};

inline constexpr std::int16_t kStandardSize = 21;
inline constexpr std::int16_t kZarnSize = 64;

// Index 0 is the empty entry; 1..N are the set's entries in catalogue order.
std::string DefaultItemList(std::int16_t index);
std::string DefaultVsayList(std::int16_t index);
std::string ZarnItemList(std::int16_t index);
std::string ZarnVsayList(std::int16_t index);

std::int16_t VoiceSetSize(VoiceSet set);
std::string ItemList(VoiceSet set, std::int16_t index);
std::string VsayList(VoiceSet set, std::int16_t index);

}  // namespace corvane
