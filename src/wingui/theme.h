// Themes, from uxtheme.dll when the system has one: title bars and window frames as every other
// window has them, the controls in the window's own colours.
#pragma once

#include <windows.h>

namespace corvane::wingui {

// Themes the non-client areas of this program's windows and message boxes, and no control.
// Called before the first window. Without uxtheme.dll nothing is themed anyway.
void ThemeFramesOnly();

// Takes the theme off one control.
void RemoveTheme(HWND control);

}  // namespace corvane::wingui
