// What ends the program when an exception escapes where none may (std::terminate): the same
// box as any error that no routine handled, instead of a text on a console nobody sees.
#pragma once

#include "platform/services.h"

namespace corvane::wingui {

// From then on std::terminate reports through `services` and ends the process with code 3.
void InstallTerminateHandler(platform::Services& services);

}  // namespace corvane::wingui
