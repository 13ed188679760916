// The message loop of our windows: keys routed as in a dialog, mouse messages shown to tooltips.
#pragma once

#include <windows.h>

namespace corvane::wingui {

// Tab, arrows, Enter, Esc and access keys for our windows, as in a dialog. True when handled.
bool RouteDialogKeys(MSG& message);
// One message as the loop handles it: tooltips see the mouse, a window's shortcuts and then
// dialog keys are routed, the rest is translated and dispatched.
void DispatchLoopMessage(MSG& message);
// The loop of the exe: runs until WM_QUIT and returns its code.
int RunMessageLoop();

}  // namespace corvane::wingui
