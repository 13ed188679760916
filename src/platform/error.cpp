#include "platform/error.h"

namespace corvane::platform {

Error::~Error() = default;

const char* Error::what() const noexcept { return text_.c_str(); }

}  // namespace corvane::platform
