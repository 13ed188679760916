#include "platform/mp3_decoder_win.h"

#include <algorithm>
#include <cstring>

#include "platform/acm_win.h"
#include "platform/system_library_win.h"
#include "platform/wave_image.h"

namespace corvane::platform {
namespace {

constexpr DWORD kSourceChunk = 32u << 10;

}  // namespace

// msacm32.dll is not a known DLL: only the system folder's copy is taken.
const Acm& LoadAcm() {
    static const Acm acm = [] {
        HMODULE module = LoadSoundLibrary(L"msacm32.dll");
        return Acm{
            ModuleFunction<decltype(&acmStreamOpen)>(module, "acmStreamOpen"),
            ModuleFunction<decltype(&acmStreamSize)>(module, "acmStreamSize"),
            ModuleFunction<decltype(&acmStreamPrepareHeader)>(module, "acmStreamPrepareHeader"),
            ModuleFunction<decltype(&acmStreamConvert)>(module, "acmStreamConvert"),
            ModuleFunction<decltype(&acmStreamUnprepareHeader)>(module, "acmStreamUnprepareHeader"),
            ModuleFunction<decltype(&acmStreamClose)>(module, "acmStreamClose"),
        };
    }();
    return acm;
}

namespace {

MPEGLAYER3WAVEFORMAT SourceFormat(const Mp3Stream& stream) {
    MPEGLAYER3WAVEFORMAT format{};
    format.wfx.wFormatTag = WAVE_FORMAT_MPEGLAYER3;
    format.wfx.nChannels = stream.format.channels;
    format.wfx.nSamplesPerSec = stream.format.sampleRate;
    format.wfx.nAvgBytesPerSec = stream.format.bitRate / 8;
    format.wfx.nBlockAlign = 1;
    format.wfx.wBitsPerSample = 0;
    format.wfx.cbSize = MPEGLAYER3_WFX_EXTRA_BYTES;
    format.wID = MPEGLAYER3_ID_MPEG;
    format.fdwFlags = MPEGLAYER3_FLAG_PADDING_ISO;
    format.nBlockSize = static_cast<WORD>(stream.format.frameSize);
    format.nFramesPerBlock = 1;
    format.nCodecDelay = 0;
    return format;
}

WAVEFORMATEX PcmFormatFor(const Mp3Stream& stream) {
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = stream.format.channels;
    format.nSamplesPerSec = stream.format.sampleRate;
    format.wBitsPerSample = 16;
    format.nBlockAlign = static_cast<WORD>(stream.format.channels * 2);
    format.nAvgBytesPerSec = stream.format.sampleRate * format.nBlockAlign;
    format.cbSize = 0;
    return format;
}

// An open conversion stream with one prepared header over its two buffers.
class Conversion {
public:
    Conversion(const Acm& acm, const Mp3Stream& stream) : acm_(acm) {
        MPEGLAYER3WAVEFORMAT source = SourceFormat(stream);
        WAVEFORMATEX target = PcmFormatFor(stream);
        if (acm_.open(&stream_, nullptr, &source.wfx, &target, nullptr, 0, 0, 0) != 0) {
            stream_ = nullptr;
            return;
        }
        DWORD targetSize = 0;
        if (acm_.size(stream_, kSourceChunk, &targetSize, ACM_STREAMSIZEF_SOURCE) != 0 ||
            targetSize == 0) {
            return;
        }
        source_.resize(kSourceChunk);
        target_.resize(targetSize);
        header_.cbStruct = sizeof(header_);
        header_.pbSrc = source_.data();
        header_.cbSrcLength = kSourceChunk;
        header_.pbDst = target_.data();
        header_.cbDstLength = targetSize;
        prepared_ = acm_.prepare(stream_, &header_, 0) == 0;
    }
    ~Conversion() {
        if (prepared_) {
            header_.cbSrcLength = kSourceChunk;  // unprepared with the sizes it was prepared with
            acm_.unprepare(stream_, &header_, 0);
        }
        if (stream_) acm_.close(stream_, 0);
    }
    Conversion(const Conversion&) = delete;
    Conversion& operator=(const Conversion&) = delete;

    bool ready() const { return prepared_; }

    // Feeds `input` and appends the PCM to `pcm` until the input ends, the decoder fails or
    // kMaxPcmBytes are made; false only when cancelled.
    bool Run(std::span<const std::uint8_t> input, std::vector<std::uint8_t>& pcm,
             std::size_t blockAlign, const FunctionRef<bool()>& cancelled) {
        const std::size_t limit = pcm.size() + kMaxPcmBytes - kMaxPcmBytes % blockAlign;
        std::size_t kept = 0;  // source bytes the decoder left at the buffer's start
        DWORD flags = ACM_STREAMCONVERTF_START;
        for (;;) {
            if (cancelled && cancelled()) return false;
            const std::size_t room = source_.size() - kept;
            const std::size_t taken = std::min(room, input.size());
            std::memcpy(source_.data() + kept, input.data(), taken);
            input = input.subspan(taken);
            const bool last = input.empty();
            header_.cbSrcLength = static_cast<DWORD>(kept + taken);
            header_.cbSrcLengthUsed = header_.cbDstLengthUsed = 0;
            flags |= last ? ACM_STREAMCONVERTF_END : ACM_STREAMCONVERTF_BLOCKALIGN;
            if (acm_.convert(stream_, &header_, flags) != 0 ||
                !(header_.fdwStatus & ACMSTREAMHEADER_STATUSF_DONE) ||
                header_.cbSrcLengthUsed > header_.cbSrcLength ||
                header_.cbDstLengthUsed > header_.cbDstLength) {
                return true;  // what came before plays
            }
            flags = 0;
            const DWORD used = header_.cbSrcLengthUsed;
            const std::size_t made =
                std::min<std::size_t>(header_.cbDstLengthUsed, limit - pcm.size());
            pcm.insert(pcm.end(), target_.data(), target_.data() + made);
            if (pcm.size() == limit) return true;
            kept = header_.cbSrcLength - used;
            std::memmove(source_.data(), source_.data() + used, kept);
            // Some decoders hold back what did not fit: the end is called until nothing comes.
            if (last && header_.cbDstLengthUsed == 0) return true;
            if (used == 0 && made == 0 && kept == source_.size()) return true;  // stuck
        }
    }

private:
    const Acm& acm_;
    HACMSTREAM stream_ = nullptr;
    std::vector<std::uint8_t> source_, target_;
    ACMSTREAMHEADER header_{};
    bool prepared_ = false;
};

}  // namespace

std::optional<std::vector<std::uint8_t>> DecodeMp3(const Mp3Stream& stream,
                                                   const FunctionRef<bool()>& cancelled) {
    return DecodeMp3With(LoadAcm(), stream, cancelled);
}

std::optional<std::vector<std::uint8_t>> DecodeMp3With(const Acm& acm, const Mp3Stream& stream,
                                                       const FunctionRef<bool()>& cancelled) {
    const Mp3Format& mp3 = stream.format;
    if (stream.frames.empty() || mp3.channels < 1 || mp3.channels > 2 || mp3.sampleRate == 0 ||
        mp3.bitRate == 0 || mp3.frameSize == 0 || mp3.frameSize > 0xFFFF) {
        return std::nullopt;
    }
    if (!acm.complete()) return std::nullopt;
    Conversion conversion(acm, stream);
    if (!conversion.ready()) return std::nullopt;
    const std::size_t blockAlign = std::size_t{2} * mp3.channels;
    // The PCM goes straight behind the room for its header, grown once to about its length.
    const std::size_t frames = stream.frames.size() / mp3.frameSize + 1;
    std::vector<std::uint8_t> image(kWaveHeaderSize);
    image.reserve(kWaveHeaderSize +
                  std::min(kMaxPcmBytes, frames * mp3.samplesPerFrame * blockAlign));
    if (!conversion.Run(stream.frames, image, blockAlign, cancelled)) return std::nullopt;
    if (image.size() == kWaveHeaderSize) return std::nullopt;
    FinishWaveImage({mp3.channels, mp3.sampleRate, 16}, image);
    return image;
}

}  // namespace corvane::platform
