// The search's questions to Windows, asked of the prefix's real registry and file system.
#include <windows.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "core/test_support.h"
#include "corvane_process.h"
#include "platform/game_install.h"
#include "registry_value.h"

namespace corvane::testing {
namespace {

namespace fs = std::filesystem;
using platform::RegistryRoot;
using platform::RegistryView;

constexpr wchar_t kTestKey[] = L"Software\\Corvane Tests\\Install";
const std::string kTestKeyUtf8 = "Software\\Corvane Tests\\Install";

std::string Utf8(const fs::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

std::wstring Bytes(const wchar_t* text, std::size_t characters) { return {text, characters}; }

bool Wow64() {
    BOOL wow64 = FALSE;
    return IsWow64Process(GetCurrentProcess(), &wow64) && wow64;
}

bool Elevated() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
    TOKEN_ELEVATION elevation{};
    DWORD size = 0;
    const bool known =
        GetTokenInformation(token, TokenElevation, &elevation, sizeof(elevation), &size);
    CloseHandle(token);
    return known && elevation.TokenIsElevated;
}

// Under WOW64 the 32-bit and 64-bit views of HKLM\Software are two keys; HKCU\Software is one
// key in both. Without WOW64 there is one view.
bool ViewsShared(HKEY root) { return !Wow64() || root == HKEY_CURRENT_USER; }

class InstallRegistry : public ::testing::TestWithParam<HKEY> {
protected:
    void SetUp() override {
        if (std::getenv("CORVANE_TEST_WOW64")) {
            ASSERT_TRUE(Wow64()) << "meant for a 64-bit prefix, but this one is 32-bit";
        }
        if (GetParam() == HKEY_LOCAL_MACHINE && !Elevated()) {
            GTEST_SKIP() << "HKLM cannot be written without elevation";
        }
    }
    RegistryRoot asked() const {
        return GetParam() == HKEY_LOCAL_MACHINE ? RegistryRoot::LocalMachine
                                                : RegistryRoot::CurrentUser;
    }
};

TEST_P(InstallRegistry, ReadsTextValuesOnlyAndEndsThemAtTheirFirstNul) {
    SetEnvironmentVariableW(L"CORVANE_TEST_GAMES", L"D:\\Spiele");
    const std::wstring longText(3000, L'x');
    const DWORD five = 5;
    const struct {
        const char* what;
        DWORD type;
        std::wstring data;  // stored as is, NULs included
        std::string text;
    } cases[] = {
        {"text", REG_SZ, Bytes(L"C:\\Games\\SoF2\0", 14), "C:\\Games\\SoF2"},
        {"text without its NUL", REG_SZ, L"C:\\Games\\SoF2", "C:\\Games\\SoF2"},
        {"text after a NUL", REG_SZ, Bytes(L"C:\\Games\\SoF2\0D:\\x\0", 19), "C:\\Games\\SoF2"},
        {"expandable", REG_EXPAND_SZ, Bytes(L"%CORVANE_TEST_GAMES%\\SoF2\0", 26),
         "D:\\Spiele\\SoF2"},
        {"empty", REG_SZ, Bytes(L"\0", 1), ""},
        {"non-ASCII", REG_SZ, Bytes(L"C:\\Spiele\\Gr\u00f6\u00dfe \u6e38\u620f\0", 19),
         "C:\\Spiele\\Gr\xC3\xB6\xC3\x9F"
         "e \xE6\xB8\xB8\xE6\x88\x8F"},
        {"long", REG_SZ, longText + L'\0', std::string(3000, 'x')},
        {"several texts", REG_MULTI_SZ, Bytes(L"C:\\a\0\0", 6), ""},
        {"binary", REG_BINARY, L"C:\\a", ""},
        {"number", REG_DWORD, Bytes(reinterpret_cast<const wchar_t*>(&five), 2), ""},
    };
    auto& install = platform::SystemInstallServices();
    const bool shared = ViewsShared(GetParam());
    const struct {
        REGSAM written;
        RegistryView same, other;
    } views[] = {{KEY_WOW64_32KEY, RegistryView::Bits32, RegistryView::Bits64},
                 {KEY_WOW64_64KEY, RegistryView::Bits64, RegistryView::Bits32}};
    for (const auto& view : views) {
        for (const auto& c : cases) {
            RegistryValue value(GetParam(), kTestKey, L"InstallPath", view.written);
            value.Set(c.type, c.data.data(), static_cast<DWORD>(c.data.size() * sizeof(wchar_t)));
            EXPECT_EQ(install.RegistryText(asked(), view.same, kTestKeyUtf8, "InstallPath"), c.text)
                << c.what;
            EXPECT_EQ(install.RegistryText(asked(), view.other, kTestKeyUtf8, "InstallPath"),
                      shared ? c.text : "")
                << c.what << ", read from the other view";
            EXPECT_EQ(install.RegistryText(asked(), view.same, kTestKeyUtf8, "path"), "")
                << "another value's name";
        }
        EXPECT_EQ(install.RegistryText(asked(), view.same, kTestKeyUtf8, "InstallPath"), "")
            << "the key is gone";
    }
}

INSTANTIATE_TEST_SUITE_P(Roots, InstallRegistry,
                         ::testing::Values(HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE),
                         [](const ::testing::TestParamInfo<HKEY>& root) {
                             return root.param == HKEY_LOCAL_MACHINE ? "LocalMachine"
                                                                     : "CurrentUser";
                         });

TEST(SystemInstallServices, ChangesToAUnicodeFolderAndTellsFoldersFromFiles) {
    ScratchFolder start;
    const fs::path folder = start.path() / L"My Games \u00c4\u00f6 \u6e38\u620f";
    fs::create_directories(folder);
    WriteBytes(start.path() / "file", "x");
    auto& install = platform::SystemInstallServices();
    EXPECT_TRUE(install.FolderExists(Utf8(folder)));
    EXPECT_FALSE(install.FolderExists(Utf8(start.path() / "file")));
    EXPECT_FALSE(install.FolderExists(Utf8(start.path() / "missing")));

    EXPECT_FALSE(install.ChangeCurrentFolder(Utf8(start.path() / "missing")));
    EXPECT_FALSE(install.ChangeCurrentFolder(""));
    EXPECT_TRUE(fs::equivalent(fs::u8path(install.CurrentFolder()), start.path()));
    EXPECT_TRUE(install.ChangeCurrentFolder(Utf8(folder)));
    EXPECT_EQ(fs::u8path(install.CurrentFolder()), folder);
    EXPECT_TRUE(fs::equivalent(fs::current_path(), folder));
}

TEST(SystemInstallServices, ProgramFolderHoldsTheRunningProgram) {
    const std::string folder = platform::SystemInstallServices().ProgramFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(fs::equivalent(fs::u8path(folder), ExeBesideUs().parent_path())) << folder;
}

}  // namespace
}  // namespace corvane::testing
