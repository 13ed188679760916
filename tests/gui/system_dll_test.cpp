// corvane.exe and the system DLLs it loads at run time: never a DLL of that name from the exe's
// folder or the current folder, and a window that works where the system lacks one. Each of the
// two defences on its own, too: LoadSystemLibrary in this process, whose DLL search is as Windows
// starts it, and RestrictDllSearch in a program of its own, with what it calls where the search
// cannot be restricted.
#include <windows.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <list>
#include <string>
#include <vector>

#include "core/test_support.h"
#include "corvane_process.h"
#include "platform/system_library_win.h"
#include "registry_value.h"
#include "system_folder.h"

namespace corvane::testing {
namespace {

namespace fs = std::filesystem;
using gui::form1::kImage2;

// The DLLs loaded at run time, planted in the exe's folder and in the current folder. Some Wine
// itself loads through its own DLLs by name, and with "native,builtin" it takes those from beside
// the exe, which Windows does not: its known DLLs, and the system folder's copies for the DLLs
// of the system folder. Wine's user32 loads uxtheme.dll and version.dll at process start, before
// any code of the program runs, its shell and common controls ole32.dll, and its uxtheme
// msimg32.dll at the first paint. That is Wine's search, not Corvane's: under Wine those are
// planted in the current folder only, and Corvane's own loads of them are checked in this
// process, through LoadSystemLibrary.
struct Planted {
    const wchar_t* name;
    bool loadedByWine;
};
constexpr Planted kLoadedAtRunTime[] = {{L"cabinet", false},
                                        {L"uxtheme", true},
                                        {L"msimg32", true},
                                        {L"ole32", true},
                                        {L"version", true}};

bool UnderWine() {
    return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

// How Wine loads the DLL of that name, from its registry: for one program, which Wine reads once
// as that program starts, or else for every program and every load from now on.
class LoadOrder {
public:
    LoadOrder(const fs::path& exe, const wchar_t* dll, const std::wstring& order)
        : value_(HKEY_CURRENT_USER,
                 L"Software\\Wine\\AppDefaults\\" + exe.filename().wstring() + L"\\DllOverrides",
                 dll) {
        value_.SetText(order);
    }
    LoadOrder(const wchar_t* dll, const std::wstring& order)
        : value_(HKEY_CURRENT_USER, L"Software\\Wine\\DllOverrides", dll) {
        value_.SetText(order);
    }

private:
    RegistryValue value_;
};

// Wine takes its own DLL before one of the same name in a folder, which Windows does not: with
// "native,builtin" it looks in the folders first, as Windows would.
constexpr wchar_t kNativeFirst[] = L"native,builtin";

// planted.dll under a system DLL's name, removed again with the mark it leaves once loaded.
class PlantedDll {
public:
    explicit PlantedDll(fs::path path) : path_(std::move(path)) {
        Remove();
        fs::copy_file(ExeBesideUs().parent_path() / "planted.dll", path_);
    }
    ~PlantedDll() { Remove(); }
    PlantedDll(const PlantedDll&) = delete;
    PlantedDll& operator=(const PlantedDll&) = delete;
    const fs::path& path() const { return path_; }
    bool loaded() const { return fs::exists(path_.wstring() + L".loaded"); }

private:
    void Remove() {
        std::error_code ignored;
        fs::remove(path_, ignored);
        fs::remove(path_.wstring() + L".loaded", ignored);
    }
    fs::path path_;
};

fs::path Folder(const fs::path& folder, bool game = false) {
    fs::create_directories(folder);
    if (game) WriteBytes(folder / "SoF2MP.exe", "MZ");
    return folder;
}

TEST(SystemDlls, PlantedBesideTheExeOrInTheCurrentFolderAreNeverLoaded) {
    ScratchFolder scratch;
    const fs::path downloads = Folder(scratch.path() / "downloads");
    const fs::path game = Folder(scratch.path() / "game", true);
    const fs::path exe = downloads / "corvane.exe";
    fs::copy_file(ExeBesideUs(), exe);
    std::list<LoadOrder> nativeFirst;
    std::list<PlantedDll> planted;
    for (const auto& [name, loadedByWine] : kLoadedAtRunTime) {
        nativeFirst.emplace_back(exe, name, kNativeFirst);
        const std::wstring dll = std::wstring(name) + L".dll";
        planted.emplace_back(game / dll);
        if (!loadedByWine || !UnderWine()) planted.emplace_back(downloads / dll);
    }
    {
        Corvane run(game, {}, exe);
        HWND form = run.WaitForWindow(kMainWindowClass);
        ASSERT_NE(form, nullptr);
        // The picture was unpacked: the system's own cabinet reader was there.
        EXPECT_NE(SendDlgItemMessageW(form, kImage2, STM_GETIMAGE, IMAGE_BITMAP, 0), 0);
        PostMessageW(form, WM_CLOSE, 0, 0);
        DWORD code = 99;
        ASSERT_TRUE(run.Exited(code));
        EXPECT_EQ(code, 0u);
    }
    for (const PlantedDll& dll : planted) {
        EXPECT_FALSE(dll.loaded()) << "loaded " << dll.path().string();
    }
}

// One that this process holds already, as Wine's own DLLs load version.dll early, the loader
// hands back whatever the search: that one must be the system's copy too.
TEST(SystemDlls, LoadSystemLibraryTakesTheSystemFoldersCopyOverOneBesideTheExe) {
    ASSERT_EQ(GetModuleHandleW(L"cabinet.dll"), nullptr);
    for (const Planted& entry : kLoadedAtRunTime) {
        const wchar_t* name = entry.name;
        const std::wstring dll = std::wstring(name) + L".dll";
        const std::string shown = fs::path(dll).string();
        PlantedDll planted(ExeBesideUs().parent_path() / dll);
        LoadOrder nativeFirst(name, kNativeFirst);
        HMODULE module = platform::LoadSystemLibrary(dll.c_str());
        ASSERT_NE(module, nullptr) << shown;
        EXPECT_TRUE(FromSystemFolder(module)) << "loaded " << fs::path(ModulePath(module)).string();
        EXPECT_FALSE(planted.loaded()) << shown;
        FreeLibrary(module);
    }
}

TEST(SystemDlls, AfterRestrictDllSearchABareNameLoadsTheSystemsCopy) {
    ScratchFolder scratch;
    const fs::path downloads = Folder(scratch.path() / "downloads");
    const fs::path current = Folder(scratch.path() / "current");
    const fs::path exe = downloads / "restricted_load.exe";
    fs::copy_file(ExeBesideUs().parent_path() / exe.filename(), exe);
    LoadOrder nativeFirst(exe, L"cabinet", kNativeFirst);
    PlantedDll besideExe(downloads / "cabinet.dll"), inCurrentFolder(current / "cabinet.dll");
    Corvane run(current, L"cabinet.dll", exe);
    DWORD code = 99;
    ASSERT_TRUE(run.Exited(code));
    EXPECT_EQ(code, 0u) << "1: loaded from another folder, 2: not loaded at all";
    EXPECT_FALSE(besideExe.loaded());
    EXPECT_FALSE(inCurrentFolder.loaded());
}

// Where SetDefaultDllDirectories is missing, only SetDllDirectoryW(L"") keeps the current folder
// out of the search. Wine always has the one and ignores the other: which of them is called is
// what is tested.
struct DllSearchCalls {
    static inline std::vector<std::string> calls;
    static BOOL WINAPI SetDefaultDllDirectories(DWORD flags) {
        calls.push_back("SetDefaultDllDirectories(" + std::to_string(flags) + ")");
        return TRUE;
    }
    static BOOL WINAPI SetDllDirectoryW(LPCWSTR folder) {
        calls.push_back(folder ? "SetDllDirectoryW(\"" + fs::path(folder).string() + "\")"
                               : "SetDllDirectoryW(null)");
        return TRUE;
    }
};

TEST(SystemDlls, RestrictDllSearchTakesTheCurrentFolderOutWhereTheSearchCannotBeRestricted) {
    const struct {
        const char* name;
        platform::DllSearchFunctions functions;
        std::vector<std::string> calls;
    } cases[] = {
        {"with SetDefaultDllDirectories",
         {DllSearchCalls::SetDefaultDllDirectories, DllSearchCalls::SetDllDirectoryW},
         {"SetDefaultDllDirectories(2048)", "SetDllDirectoryW(\"\")"}},
        {"without it", {nullptr, DllSearchCalls::SetDllDirectoryW}, {"SetDllDirectoryW(\"\")"}},
    };
    for (const auto& c : cases) {
        DllSearchCalls::calls.clear();
        platform::RestrictDllSearch(c.functions);
        EXPECT_EQ(DllSearchCalls::calls, c.calls) << c.name;
    }
}

// Where SetDefaultDllDirectories is missing, the drivers that winmm and msacm32 load by bare name
// would be looked for beside the exe first.
TEST(SystemDlls, SoundLibrariesOnlyWhereTheDllSearchCanBeRestricted) {
    for (const wchar_t* name : {L"winmm.dll", L"msacm32.dll"}) {
        const std::string shown = fs::path(name).string();
        EXPECT_EQ(platform::LoadSoundLibrary(name, false), nullptr) << shown;
        HMODULE module = platform::LoadSoundLibrary(name, true);
        EXPECT_TRUE(FromSystemFolder(module)) << shown;
    }
}

// Wine leaves out a DLL that its registry disables, as a system without it would. Not so
// uxtheme.dll: Wine's own controls cannot do without it.
TEST(SystemDlls, WithoutTheCabinetReaderTheWindowWorksWithoutItsPicture) {
    if (!UnderWine()) GTEST_SKIP() << "needs Wine to leave the DLL out";
    ScratchFolder scratch;
    const fs::path game = Folder(scratch.path() / "game", true);
    const fs::path exe = scratch.path() / "corvane.exe";
    fs::copy_file(ExeBesideUs(), exe);
    LoadOrder disabled(exe, L"cabinet", L"");
    Corvane run(game, {}, exe);
    HWND form = run.WaitForWindow(kMainWindowClass);
    ASSERT_NE(form, nullptr);
    HWND picture = GetDlgItem(form, kImage2);
    EXPECT_EQ(SendMessageW(picture, STM_GETIMAGE, IMAGE_BITMAP, 0), 0);
    EXPECT_FALSE(IsWindowVisible(picture));  // its place painted by the window
    run.ApplyAndExit(form);
}

}  // namespace
}  // namespace corvane::testing
