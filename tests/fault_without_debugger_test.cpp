// A program the tests start that faults ends at once: the prefixes name no debugger, where Wine's
// own would hold a window program up with its crash dialog until the test's time ran out.
#include <windows.h>
#include <gtest/gtest.h>

#include <string>

namespace corvane::testing {
namespace {

std::wstring BesideThisExe(const wchar_t* name) {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, length);
    return folder.substr(0, folder.find_last_of(L'\\') + 1) + name;
}

TEST(FaultWithoutDebugger, AProgramThatFaultsEndsAtOnce) {
    std::wstring command = L"\"" + BesideThisExe(L"faulting_program.exe") + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               nullptr, &startup, &process));
    CloseHandle(process.hThread);
    // Far longer than the fault takes; a debugger's dialog would wait for ever.
    const bool ended = WaitForSingleObject(process.hProcess, 15000) == WAIT_OBJECT_0;
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    if (!ended) TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hProcess);
    EXPECT_TRUE(ended) << "the program that faulted was kept alive, as by a debugger";
    EXPECT_NE(code, 0u);
}

}  // namespace
}  // namespace corvane::testing
