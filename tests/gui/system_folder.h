// Where a loaded DLL came from, for the tests of the DLL search and the program they start.
#pragma once

#include <windows.h>

#include <string>

namespace corvane::testing {

std::wstring ModulePath(HMODULE module);
// Whether the module's file lies in the system folder: System32, or the SysWOW64 folder that a
// 32-bit program on 64-bit Windows is given for it.
bool FromSystemFolder(HMODULE module);

}  // namespace corvane::testing
