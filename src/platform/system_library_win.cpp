#include "platform/system_library_win.h"

#include <string>

namespace corvane::platform {
namespace {

HMODULE Kernel32() { return GetModuleHandleW(L"kernel32.dll"); }

// The LOAD_LIBRARY_SEARCH_* flags came with SetDefaultDllDirectories (Windows 8, and Windows 7
// with KB2533623); where it is missing, LoadLibraryExW rejects them.
bool SearchFlagsSupported() {
    static const bool supported =
        ModuleFunction<BOOL(WINAPI*)(DWORD)>(Kernel32(), "SetDefaultDllDirectories") != nullptr;
    return supported;
}

}  // namespace

void RestrictDllSearch() {
    using SetDefaultDllDirectoriesFn = BOOL(WINAPI*)(DWORD);
    RestrictDllSearch(
        {ModuleFunction<SetDefaultDllDirectoriesFn>(Kernel32(), "SetDefaultDllDirectories"),
         SetDllDirectoryW});
}

void RestrictDllSearch(const DllSearchFunctions& functions) {
    // Neither failing stops the program: LoadSystemLibrary names the system folder itself, and
    // only what the system loads by name on its own is then looked for as before.
    if (functions.setDefaultDllDirectories) {
        functions.setDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
    }
    // Without it, this at least takes the current folder out of the search.
    functions.setDllDirectory(L"");
}

HMODULE LoadSystemLibrary(const wchar_t* name) {
    if (SearchFlagsSupported()) return LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return nullptr;
    const std::wstring path = std::wstring(folder, length) + L'\\' + name;
    // The DLL's own imports are then looked for in the system folder too.
    return LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

HMODULE LoadSoundLibrary(const wchar_t* name, bool searchRestrictable) {
    return searchRestrictable ? LoadSystemLibrary(name) : nullptr;
}

HMODULE LoadSoundLibrary(const wchar_t* name) {
    return LoadSoundLibrary(name, SearchFlagsSupported());
}

}  // namespace corvane::platform
