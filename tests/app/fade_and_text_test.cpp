// The mouse-approach fade, the tooltip's texts and the dialog helpers' arithmetic.
#include "app/dialog_placement.h"
#include "app/fade_steps.h"
#include "app/tooltip_text.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Ticks a fade to its end and returns the opacity after each tick, the last one included. The
// limit of 1000 ticks turns a fade that never arrives into a failed comparison instead of a
// hanging test.
std::vector<int> RunFade(FadeState& f) {
    std::vector<int> applied;
    bool more = true;
    while (more && applied.size() < 1000) {
        more = FadeTick(f);
        applied.push_back(f.current);
    }
    return applied;
}

TEST(Fade, DefaultStepsOutAndBack) {
    FadeState f;
    // The step is (192 - 64) * 50 / 180 = 35 in whole numbers.
    BeginFadeOut(f, 192, 64);
    EXPECT_EQ(f.step, 35);
    EXPECT_EQ(f.hiddenCounter, 2);
    // 87 - 35 would be 52, below the target, so the last step is cut to 64. On the way back 169 +
    // 35 = 204 is cut to 192 in the same manner.
    EXPECT_EQ(RunFade(f), (std::vector<int>{157, 122, 87, 64}));
    BeginFadeIn(f, 192, 64);
    EXPECT_EQ(RunFade(f), (std::vector<int>{99, 134, 169, 192}));
    EXPECT_EQ(f.running, FadeState::None);
}

TEST(Fade, CloseOpacitiesStillArrive) {
    // (66 - 64) * 50 / 180 is 0: such a fade would step forever.
    FadeState f;
    // The step is raised to at least 1. The fade ends on the tick that would pass the target, not
    // on the one that reaches it: 65, 64, then 63 cut to 64, which is why 64 appears twice.
    BeginFadeOut(f, 66, 64);
    EXPECT_EQ(RunFade(f), (std::vector<int>{65, 64, 64}));
    BeginFadeIn(f, 64, 64);
    EXPECT_EQ(RunFade(f), (std::vector<int>{64}));
}

TEST(Fade, ReturnWaitsWhileThePointerStaysOnTheDial) {
    FadeState f;
    BeginFadeOut(f, 192, 64);
    EXPECT_FALSE(HiddenCounterTick(f, true));  // 2 -> 1, pointer still on the dial
    // The counter stops at 1 for as long as the pointer is on the dial. Only a tick with the
    // pointer away takes it to 0 and returns true, the one signal to start the fade back.
    EXPECT_FALSE(HiddenCounterTick(f, true));
    EXPECT_EQ(f.hiddenCounter, 1);
    EXPECT_TRUE(HiddenCounterTick(f, false));
    EXPECT_EQ(f.hiddenCounter, 0);
    EXPECT_FALSE(HiddenCounterTick(f, false));  // shown: nothing to do
}

TEST(Fade, EndFadeComesBackAtOnceOnlyFromAFade) {
    FadeState f;
    f.current = 192;
    EXPECT_FALSE(EndFade(f, 192));  // nothing to end
    // Two states count as a fade to end: one still running, here stopped after its first tick, and
    // one that has finished and only waits hidden with its counter above 0. Both jump to 192
    // without steps in between.
    for (const bool hiddenOnly : {false, true}) {
        FadeState g;
        if (hiddenOnly) {
            g.current = 64;
            g.hiddenCounter = 2;
        } else {
            BeginFadeOut(g, 192, 64);
            FadeTick(g);
        }
        EXPECT_TRUE(EndFade(g, 192));
        EXPECT_EQ(g.running, FadeState::None);
        EXPECT_EQ(g.hiddenCounter, 0);
        EXPECT_EQ(g.current, 192);
    }
}

TEST(Fade, ApproachRectShrinksByFrameWidths) {
    // Three frame widths go from each side: 3 * 4 = 12, so 290 - 24 = 266 and 260 - 24 = 236.
    EXPECT_EQ(ApproachRect({0, 0, 290, 260}, 4), QRect(12, 12, 266, 236));
    // The narrow side decides for both directions: 2 * 4 = 8 is taken from the height too, giving
    // 30 - 16 = 14 and 200 - 16 = 184.
    EXPECT_EQ(ApproachRect({0, 0, 30, 200}, 4), QRect(8, 8, 14, 184));  // 32 > 30: two widths
}

TEST(Tooltip, OffsetTexts) {
    EXPECT_EQ(OffsetText(0), QString());
    // 90061 is 86400 + 3600 + 60 + 1. The sign stands once, before the days; hours are not padded,
    // minutes and seconds have two digits.
    EXPECT_EQ(OffsetText(-90061), QStringLiteral("(時差 -1day 1:01:01)"));
    EXPECT_EQ(OffsetText(86400), QStringLiteral("(時差 +1day 0:00:00)"));
    EXPECT_EQ(OffsetText(172800), QStringLiteral("(時差 +2days 0:00:00)"));
    EXPECT_EQ(OffsetText(3599), QStringLiteral("(時差 +0:59:59)"));
    // The smallest 64-bit number has no positive counterpart in its own type, so a plain negation
    // would overflow. Only the presence of a text is checked.
    EXPECT_FALSE(OffsetText(std::numeric_limits<std::int64_t>::min()).isEmpty());
}

TEST(Tooltip, BodiesAndTitle) {
    TooltipAlarm none;
    TooltipText t = BuildTooltip(false, none, 0);
    EXPECT_EQ(t.title, QStringLiteral("マルボリン"));
    EXPECT_EQ(t.body, QStringLiteral("(右クリックでメニュー表示)\nアラームは設定されていません"));
    // While paused, the second line speaks of the pause instead of the alarm, and the time offset
    // is added as the last line.
    t = BuildTooltip(true, none, 3600);
    EXPECT_EQ(t.body, QStringLiteral("(右クリックでメニュー表示)\nアラームと時報は、一時停止されています\n(時差 +1:00:00)"));

    TooltipAlarm a{true, QStringLiteral("明日 7:00"), true, QString(45, u'あ'), QStringLiteral("サウンド")};
    t = BuildTooltip(false, a, 0);
    EXPECT_EQ(t.title, QStringLiteral("マルボリン  アラーム"));
    EXPECT_EQ(t.body, QStringLiteral("(右クリックでメニュー表示)\n明日 7:00@\n") + QString(40, u'あ') +
                          QStringLiteral("...\nサウンド"));
    // The body is limited to 255 characters in all. The message is already cut to 40 and "...", so
    // it is the action text that runs into this limit.
    a.message = QString(1000, u'x');
    a.action = QString(1000, u'y');
    EXPECT_EQ(BuildTooltip(false, a, 0).body.size(), 255);
}

TEST(DialogHelpers, PlacementBesideTheClockAndOffThePanel) {
    // The first dialog starts 13 pixels right of the clock, 180 + 290 + 13 = 483, and 18 below its
    // top, 70 + 18 = 88.
    const QRect monitor(0, 0, 1920, 1080), work(0, 0, 1920, 1040);  // a 40-pixel panel at the bottom
    // Clock in the left half: the dialog opens to its right.
    EXPECT_EQ(PlaceDialogPosition({180, 70, 290, 260}, {400, 300}, monitor, work), QPoint(483, 88));
    // Clock in the right half: to its left.
    EXPECT_EQ(PlaceDialogPosition({1500, 400, 290, 260}, {400, 300}, monitor, work).x(), 1500 - 400 - 13);
    // A clock low on the screen: the dialog's bottom stays above the panel.
    const QPoint low = PlaceDialogPosition({180, 900, 290, 160}, {400, 300}, monitor, work);
    // Following the clock's top as before would put the bottom at 900 + 18 + 300 = 1218, off the
    // screen. It must end at least 8 pixels above the panel instead.
    EXPECT_LE(low.y() + 300, 1040 - 8);
}

TEST(DialogHelpers, FontHeightAndTileOrigin) {
    EXPECT_EQ(DerivedFontHeight(12, 2), 14);
    EXPECT_EQ(DerivedFontHeight(-12, 2), -14);
    // The second number is not simply added: 13 gives 13, not 25. In the cases above the size
    // grows by 2 and keeps its sign.
    EXPECT_EQ(DerivedFontHeight(12, 13), 13);
    EXPECT_EQ(DerivedFontHeight(12, 0), 12);
    EXPECT_EQ(TileBrushOrigin({10, 3}, 0, 8), QPoint(0, 0));
    EXPECT_EQ(TileBrushOrigin({10, 3}, 8, 8), QPoint(2, 1));
}

}  // namespace
