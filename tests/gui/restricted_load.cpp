// Starts as corvane.exe does, with RestrictDllSearch, then loads the DLL named on its command
// line by that bare name. Its exit code tells where the DLL came from: 0 from the system folder,
// 1 from anywhere else, 2 nowhere.
#include <windows.h>

#include "platform/system_library_win.h"
#include "system_folder.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR name, int) {
    corvane::platform::RestrictDllSearch();
    HMODULE module = LoadLibraryW(name);
    if (!module) return 2;
    return corvane::testing::FromSystemFolder(module) ? 0 : 1;
}
