// A window's DPI from the newest of the system's queries that answers.
#include <windows.h>
#include <gtest/gtest.h>

#include <utility>

#include "wingui/dpi.h"

namespace corvane::testing {
namespace {

UINT WINAPI NoWindowDpi(HWND) { return 0; }
UINT WINAPI WindowAt120(HWND) { return 120; }
HRESULT WINAPI MonitorAt168(HMONITOR, int type, UINT* x, UINT* y) {
    if (type != 0) return E_INVALIDARG;  // only the effective DPI is asked for
    *x = *y = 168;
    return S_OK;
}
HRESULT WINAPI MonitorFails(HMONITOR, int, UINT*, UINT*) { return E_FAIL; }

// Windows 8.1 and Windows 10 before 1607 have no GetDpiForWindow: the monitor's DPI stands in.
TEST(WindowDpiTest, TakesTheNewestQueryThatAnswers) {
    HWND window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                  nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    const std::pair<wingui::DpiQueries, UINT> cases[] = {
        {{WindowAt120, MonitorAt168}, 120},        {{nullptr, MonitorAt168}, 168},
        {{NoWindowDpi, MonitorAt168}, 168},        {{nullptr, MonitorFails}, wingui::SystemDpi()},
        {{nullptr, nullptr}, wingui::SystemDpi()},
    };
    for (const auto& [queries, dpi] : cases) EXPECT_EQ(wingui::WindowDpi(window, queries), dpi);
    EXPECT_EQ(wingui::WindowDpi(nullptr, {WindowAt120, MonitorAt168}), wingui::SystemDpi());
    DestroyWindow(window);
    const wingui::DpiQueries& system = wingui::SystemDpiQueries();
    EXPECT_NE(system.forWindow, nullptr) << "Wine has GetDpiForWindow";
    EXPECT_EQ(system.forMonitor, nullptr) << "shcore.dll is loaded only where it is missing";
}

}  // namespace
}  // namespace corvane::testing
