#include "platform/read_only.h"

#include "platform/services.h"

namespace corvane::platform {

void ClearReadOnlyWith(const std::string& path, std::optional<bool> readOnly,
                       const FunctionRef<bool()>& clear, const FunctionRef<std::string()>& reason) {
    if (readOnly == false) return;
    if (readOnly == true && clear()) return;
    throw FileError("clear the read-only attribute of", path, reason());
}

}  // namespace corvane::platform
