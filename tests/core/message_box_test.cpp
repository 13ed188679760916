// The style of the system's message boxes exists only in the Windows build.
#ifdef _WIN32
#include <windows.h>
#include <gtest/gtest.h>

#include "platform/message_box_win.h"
#include "platform/services.h"

namespace corvane {
namespace {

// MB_TASKMODAL belongs only to a box without an owner: Windows then disables the thread's
// top-level windows, where otherwise just the owner would be blocked.
TEST(MessageBoxStyle, EveryBoxComesToTheFrontAndOneWithoutOwnerHoldsTheThreadsWindows) {
    const struct {
        std::int16_t flags;
        bool hasOwner;
        unsigned style;
    } cases[] = {
        {platform::kOkOnly, true, MB_OK | MB_SETFOREGROUND},
        {platform::kInformation, true, MB_OK | MB_ICONINFORMATION | MB_SETFOREGROUND},
        {platform::kOkOnly, false, MB_OK | MB_SETFOREGROUND | MB_TASKMODAL},
        {platform::kInformation, false,
         MB_OK | MB_ICONINFORMATION | MB_SETFOREGROUND | MB_TASKMODAL},
    };
    for (const auto& c : cases) {
        // The whole style is compared, so a flag too many fails as surely as a missing one.
        EXPECT_EQ(platform::MessageBoxStyle(c.flags, c.hasOwner), c.style)
            << "flags " << c.flags << (c.hasOwner ? " with" : " without") << " an owner";
    }
}

}  // namespace
}  // namespace corvane
#endif
