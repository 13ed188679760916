// Our owner-drawn push buttons in the dialog manager's push-button roles: Enter clicks the
// focused push button, or the window's default button (DM_GETDEFID) when no push button has the
// focus, and the button that holds that role at the moment wears the default border.
#pragma once

#include <windows.h>

namespace corvane::wingui {

// Answers WM_GETDLGCODE as a push button does and redraws the window's push buttons whenever
// the focus comes or goes, so the default border follows the focus.
void GivePushButtonRoles(HWND button);

// True for the button Enter would click now.
bool HoldsDefaultRole(HWND button);

}  // namespace corvane::wingui
