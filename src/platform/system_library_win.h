// DLLs that are not among Windows' known DLLs, loaded from the system folder only. The exe's own
// folder is often the game folder, which any user may write to, so nothing is taken from there.
#pragma once

#include <windows.h>

namespace corvane::platform {

// The kernel32 functions that restrict the DLL search. SetDefaultDllDirectories came with
// Windows 8 (and Windows 7's KB2533623): null where it is missing.
struct DllSearchFunctions {
    BOOL(WINAPI* setDefaultDllDirectories)(DWORD flags);
    BOOL(WINAPI* setDllDirectory)(LPCWSTR folder);
};

// Takes the exe's and the current folder out of the search for every DLL loaded from now on;
// where SetDefaultDllDirectories is missing, the current folder only. Called first thing at
// start.
void RestrictDllSearch();
// The same through the given functions.
void RestrictDllSearch(const DllSearchFunctions& functions);

// The DLL of that name from the system folder, or nullptr when it cannot be loaded there. The
// module stays loaded for the rest of the program.
HMODULE LoadSystemLibrary(const wchar_t* name);

// A sound library (winmm.dll, msacm32.dll) as LoadSystemLibrary gives it, or nullptr where sound
// libraries may not be loaded: they load their drivers by bare name, and only
// SetDefaultDllDirectories (`searchRestrictable`) keeps the exe's folder out of that search.
// Without it (Windows 7 lacking KB2533623) none is loaded, and no voice plays.
HMODULE LoadSoundLibrary(const wchar_t* name, bool searchRestrictable);
// The same, asking this system.
HMODULE LoadSoundLibrary(const wchar_t* name);

// A function of a module, or nullptr when the module or the function is missing.
template <class Function>
Function ModuleFunction(HMODULE module, const char* name) {
    return module
               ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)))
               : nullptr;
}

}  // namespace corvane::platform
