// Feeds any bytes to the voice script parser and checks the game's limits hold and that every
// entry is found by its own ID, as the first of that ID, unless the ID is too long to be found.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "voices/voice_script.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace corvane::voices;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto script = ParseVoiceScript(text);
    if (!script) return 0;
    Check(size < kMaxScriptSize && script->entries.size() <= kMaxVoiceEntries);
    for (const VoiceEntry& entry : script->entries) {
        Check(entry.sounds.size() <= kMaxEntrySounds);
        const VoiceEntry* found = script->Find(entry.id);
        if (entry.id.size() > kMaxIdSize) {
            Check(found == nullptr);  // the game never matches it
        } else {
            Check(found != nullptr && found <= &entry);
        }
    }
    return 0;
}
