// The functions of the system's audio compression manager that the MP3 decoder calls. Tests put
// in their own, to stand for decoders that Wine does not have.
#pragma once

#include <windows.h>
#include <mmsystem.h>
#include <mmreg.h>
#include <msacm.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/function_ref.h"
#include "platform/mp3_decoder_win.h"

namespace corvane::platform {

struct Acm {
    decltype(&acmStreamOpen) open;
    decltype(&acmStreamSize) size;
    decltype(&acmStreamPrepareHeader) prepare;
    decltype(&acmStreamConvert) convert;
    decltype(&acmStreamUnprepareHeader) unprepare;
    decltype(&acmStreamClose) close;

    bool complete() const { return open && size && prepare && convert && unprepare && close; }
};

// msacm32.dll's, from the system folder; a function it lacks is null.
const Acm& LoadAcm();

// DecodeMp3 through the given functions.
std::optional<std::vector<std::uint8_t>> DecodeMp3With(const Acm& acm, const Mp3Stream& stream,
                                                       const FunctionRef<bool()>& cancelled);

}  // namespace corvane::platform
