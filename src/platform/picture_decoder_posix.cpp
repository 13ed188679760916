#include "platform/picture_decoder.h"

namespace corvane::platform {

// The decoder is Windows' own; the core's native builds have none.
std::unique_ptr<PictureDecoder> MakeSystemPictureDecoder() { return nullptr; }

}  // namespace corvane::platform
