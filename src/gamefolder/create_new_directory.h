#pragma once

#include <string>

#include "platform/services.h"

namespace corvane {

// Creates every folder along path from the outermost, ignoring every failure. The search for
// separators starts at the fourth character, so "C:\" and short first names are passed over.
void CreateNewDirectory(platform::Services& services, std::string path);

}  // namespace corvane
