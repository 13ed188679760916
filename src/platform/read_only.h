// Taking the read-only attribute off a file, the decision apart from the system's calls, so that
// a refusal the test systems never give can still be tested.
#pragma once

#include <optional>
#include <string>

#include "platform/function_ref.h"

namespace corvane::platform {

// Calls `clear` when `readOnly` says that the file is read-only. Throws FileError naming `path`,
// with `reason()` (the system's text for its last failure), when the file's attributes could not
// be read (`readOnly` empty) or `clear` fails.
void ClearReadOnlyWith(const std::string& path, std::optional<bool> readOnly,
                       const FunctionRef<bool()>& clear, const FunctionRef<std::string()>& reason);

}  // namespace corvane::platform
