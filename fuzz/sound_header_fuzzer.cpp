// Feeds any bytes to the WAV and MP3 header checks; what they accept must describe data that
// lies inside the bytes, in the formats the player takes. A WAV's measure asks for more while it
// cannot tell, and once it can, the bytes up to it say what the whole says.
#include <cstdint>
#include <cstdlib>

#include "voices/sound_header.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace corvane::voices;
    const std::vector<std::uint8_t> bytes(data, data + size);
    if (const auto wav = CheckWav(bytes)) {
        Check(wav->dataOffset <= size && wav->dataSize <= size - wav->dataOffset);
        Check(wav->dataSize > 0 && wav->dataSize % wav->blockAlign == 0);
        Check(wav->channels >= 1 && wav->channels <= 2 && wav->sampleRate > 0);
        Check(wav->bitsPerSample == 8 || wav->bitsPerSample == 16);
    }
    if (const auto extent = MeasureWav(bytes)) {
        Check(extent->known || (extent->length > size && extent->length <= kMaxSoundBytes));
        if (extent->known && extent->length <= size) {
            const auto whole = CheckWav(bytes);
            const auto start = CheckWav({bytes.begin(), bytes.begin() + extent->length});
            Check(whole.has_value() == start.has_value());
            if (whole) {
                Check(whole->dataOffset == start->dataOffset && whole->dataSize == start->dataSize);
                Check(whole->sampleRate == start->sampleRate && whole->channels == start->channels);
                Check(whole->bitsPerSample == start->bitsPerSample);
            }
        }
    }
    if (const auto mp3 = CheckMp3(bytes)) {
        Check(mp3->dataOffset <= size && mp3->dataSize <= size - mp3->dataOffset);
        Check(mp3->dataSize >= mp3->mp3.frameSize && mp3->mp3.frameSize > 0);
        Check(mp3->mp3.mpegVersion == 1 || mp3->mp3.mpegVersion == 2);
        Check(mp3->bytes[mp3->dataOffset] == 0xFF);
    }
    return 0;
}
