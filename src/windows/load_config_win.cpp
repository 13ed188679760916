// corvane.exe's load configuration. Windows 10 1607 and later read its DependentLoadFlags before
// any code of ours runs: the DLLs of the exe's own static imports then come from the system
// folder only, never from the exe's folder, which is often Downloads. It does not reach the DLLs
// that those load in turn; the guard there is that every import is a known DLL, or comctl32
// through the manifest, so this is defence in depth. RestrictDllSearch covers everything loaded
// after it. GNU ld leaves the PE header's load-configuration entry empty; the build points it
// here after the link (cmake/point_load_config.py).
#include <windows.h>

#include <cstddef>

namespace corvane::gui {

// IMAGE_LOAD_CONFIG_DIRECTORY32 as documented, as far as SecurityCookie: 0x40 bytes, a size that
// every Windows loader takes. Windows reads the fields past Size as absent.
struct LoadConfig32 {
    DWORD Size = 0;
    DWORD TimeDateStamp = 0;
    WORD MajorVersion = 0;
    WORD MinorVersion = 0;
    DWORD GlobalFlagsClear = 0;
    DWORD GlobalFlagsSet = 0;
    DWORD CriticalSectionDefaultTimeout = 0;
    DWORD DeCommitFreeBlockThreshold = 0;
    DWORD DeCommitTotalFreeThreshold = 0;
    DWORD LockPrefixTable = 0;
    DWORD MaximumAllocationSize = 0;
    DWORD VirtualMemoryThreshold = 0;
    DWORD ProcessHeapFlags = 0;
    DWORD ProcessAffinityMask = 0;
    WORD CSDVersion = 0;
    WORD DependentLoadFlags = 0;
    DWORD EditList = 0;
    // None: the loader fills it for the stack checks of Microsoft's compiler, which GCC's code
    // does not make.
    DWORD SecurityCookie = 0;
};
static_assert(offsetof(LoadConfig32, DependentLoadFlags) == 0x36);
static_assert(sizeof(LoadConfig32) == 0x40);

}  // namespace corvane::gui

// The name Windows' linkers give it; kept by the link with --require-defined.
extern "C" const corvane::gui::LoadConfig32 _load_config_used = {
    .Size = sizeof(corvane::gui::LoadConfig32),
    .DependentLoadFlags = LOAD_LIBRARY_SEARCH_SYSTEM32,
};
