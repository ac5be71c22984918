// The window system the clock asks for: X11 whenever an X display answers
// (through XWayland on a Wayland session), the user's own choice always
// kept, and a word on standard error when a Wayland session has no X server.
#include "app/window_system_choice.h"

#include <gtest/gtest.h>

TEST(WindowSystemChoice, X11WhereReachableTheUsersChoiceKept) {
    const struct {
        const char* named;
        bool x, wayland;
        const char* platform;
        bool notice;
    } cases[] = {
        {"", true, false, "xcb", false},         // an X session
        {"", true, true, "xcb", false},          // Wayland with XWayland
        {"", false, true, "", true},             // Wayland only: said once, the toolkit decides
        {"", false, false, "", false},           // no display at all: the toolkit's own error
        {"wayland", true, true, "", false},      // named by the user
        {"offscreen", false, false, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.named << " x=" << c.x << " wayland=" << c.wayland);
        const WindowSystemChoice got = ChooseWindowSystem(QString::fromLatin1(c.named), c.x, c.wayland);
        EXPECT_EQ(got.platform, QString::fromLatin1(c.platform));
        EXPECT_EQ(!got.notice.isEmpty(), c.notice);
    }
}

// The X server is asked only where the answer can change the choice.
TEST(WindowSystemChoice, XProbedOnlyInAWaylandSessionWithNoNamedPlatform) {
    EXPECT_TRUE(XProbeNeeded(QString(), true));
    EXPECT_FALSE(XProbeNeeded(QString(), false));
    EXPECT_FALSE(XProbeNeeded(QStringLiteral("wayland"), true));
}
