#include "system_folder.h"

namespace corvane::testing {
namespace {

using FolderFunction = UINT(WINAPI*)(LPWSTR, UINT);

bool SameFolder(const std::wstring& folder, FolderFunction systemFolder) {
    wchar_t system[MAX_PATH] = {};
    const UINT length = systemFolder(system, MAX_PATH);
    return length > 0 && length < MAX_PATH &&
           CompareStringOrdinal(folder.c_str(), -1, system, -1, TRUE) == CSTR_EQUAL;
}

}  // namespace

std::wstring ModulePath(HMODULE module) {
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(module, path, MAX_PATH);
    return length > 0 && length < MAX_PATH ? std::wstring(path, length) : std::wstring();
}

bool FromSystemFolder(HMODULE module) {
    const std::wstring path = ModulePath(module);
    const auto slash = path.find_last_of(L'\\');
    if (!module || slash == std::wstring::npos) return false;
    const std::wstring folder = path.substr(0, slash);
    return SameFolder(folder, GetSystemDirectoryW) || SameFolder(folder, GetSystemWow64DirectoryW);
}

}  // namespace corvane::testing
