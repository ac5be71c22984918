// Row texts, day/night pictures, layout and divider of the world clock.
#include "zone/world_clock_rows.h"
#include "zone_fakes.h"

#include <gtest/gtest.h>

namespace {

// The value is passed through seconds so that the tests use one made by FromSeconds, not the
// hand-filled one with 0 as its third field.
civil::SystemTime At(int y, int mo, int d, int h, int mi) {
    return civil::FromSeconds(civil::ToSeconds(civil::SystemTime{y, mo, 0, d, h, mi, 0, 0}));
}

TEST(WorldRowText, DateFormsWeekdayAndPlaceholders) {
    const PlainFormat format;
    const civil::SystemTime t = At(2026, 7, 5, 23, 59);
    struct Case { std::int32_t disp; const char* text; const char* empty; };
    const Case cases[] = {
        {0, "2026/7/5 23:59", "----/--/-- --:--"},
        {zonedisp::ShortDate, "5 23:59", "-- --:--"},
        {zonedisp::ShortDate | zonedisp::Weekday, "5 (日) 23:59", "-- --:--"},
        {zonedisp::Weekday, "2026/7/5 (日) 23:59", "----/--/-- --:--"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WorldRowText(t, c.disp, format, QStringLiteral("日")), QString::fromUtf8(c.text)) << c.disp;
        // The placeholder depends on the date form only; the weekday option adds nothing to it.
        EXPECT_EQ(EmptyRowText(c.disp), QString::fromUtf8(c.empty)) << c.disp;
    }
    // An overlong weekday name is cut so that the text has exactly the limit's length.
    EXPECT_EQ(WorldRowText(t, zonedisp::Weekday, format, QString(100, u'x')).size(), kWorldRowTextLimit);
}

TEST(UtcOffsetText, SignBlankForZero) {
    EXPECT_EQ(UtcOffsetText(540), QStringLiteral("UTC +9:00"));
    // The sign follows the total, not the hours, which are 0 for -1 minute.
    EXPECT_EQ(UtcOffsetText(-1), QStringLiteral("UTC -0:01"));
    EXPECT_EQ(UtcOffsetText(0), QStringLiteral("UTC  0:00"));
    EXPECT_EQ(UtcOffsetText(-570, QStringLiteral("("), QStringLiteral(")")), QStringLiteral("(UTC -9:30)"));
}

TEST(DayNightPicture, SkyAndSunThroughTheDay) {
    // A 17 x 26 label: the picture is centred at left 0, top 3.
    struct Case { int minutes; int x; int r, g, b; bool sun; int top; };
    // Red stays at 180 while green and blue are twice x: 90 gives 180 and 120 gives 240. At x 0
    // all three are 0. 6:30 and 17:30 are equally far from noon and give the same picture. Their
    // top is 3 + 390 / 60, which integer division makes 9.
    const Case cases[] = {
        {12 * 60, 120, 180, 240, 240, true, 3},        // noon: full sky, sun centred
        {6 * 60 + 30, 90, 180, 180, 180, true, 3 + 26 * 15 / 60},  // a quarter lower
        {3 * 60, 0, 0, 0, 0, false, 3},                // night: black, moon
        {6 * 60, 60, 180, 120, 120, false, 3},         // x 60 is still the moon
        {23 * 60 + 59, 0, 0, 0, 0, false, 3},
        {17 * 60 + 30, 90, 180, 180, 180, true, 3 + 26 * 15 / 60},
    };
    for (const Case& c : cases) {
        const DayNightPicture p = DayNightFor(c.minutes, 17, 26);
        EXPECT_EQ(p.x, c.x) << c.minutes;
        EXPECT_EQ(p.red, c.r) << c.minutes;
        EXPECT_EQ(p.green, c.g) << c.minutes;
        EXPECT_EQ(p.blue, c.b) << c.minutes;
        EXPECT_EQ(p.sun, c.sun) << c.minutes;
        EXPECT_EQ(p.left, 0) << c.minutes;
        EXPECT_EQ(p.top, c.top) << c.minutes;
    }
}

TEST(WorldClockLayout, RowsFollowTheDividerAndFont) {
    const WorldClockLayout l = LayoutWorldClock(300, 250, 4000, 13);
    EXPECT_EQ(l.divider, 120);
    EXPECT_EQ(l.textHeight, 21);
    EXPECT_EQ(l.barHeight, 5);
    EXPECT_EQ(l.rowHeight, 26);
    // The name ends at pixel 118, just short of the divider at 120.
    EXPECT_EQ(l.rows[0].name, QRect(2, 2, 117, 25));
    EXPECT_EQ(l.rows[1].picture, QRect(120, 28, 17, 25));
    // The text starts one pixel after the 17-pixel picture: 120 + 17 + 1 = 138.
    EXPECT_EQ(l.rows[7].text, QRect(138, 7 * 26 + 2, 160, 21));
    // The bar is drawn 4 high, one less than barHeight, and starts where the text ends.
    EXPECT_EQ(l.rows[7].bar, QRect(138, 7 * 26 + 2 + 21, 160, 4));
    // Eight rows of 26 pixels end at 208, and what is left below is blank.
    EXPECT_EQ(l.blank.top(), 208);
    EXPECT_TRUE(LayoutWorldClock(300, 209, 4000, 13).blank.isEmpty());
}

TEST(WorldClockDivider, NearAndDragIsNotClamped) {
    EXPECT_EQ(DividerX(4000, 300), 120);
    // The divider can be grabbed up to two pixels to either side, both ends included.
    EXPECT_TRUE(NearDivider(118, 4000, 300));
    EXPECT_TRUE(NearDivider(122, 4000, 300));
    EXPECT_FALSE(NearDivider(117, 4000, 300));
    EXPECT_FALSE(NearDivider(123, 4000, 300));
    EXPECT_EQ(DividerFromX(150, 300), 5000);
    EXPECT_EQ(DividerFromX(295, 300), 9833);   // the store clamps it when it is read again
    // A width of 0 gives 0 instead of a division by zero.
    EXPECT_EQ(DividerFromX(10, 0), 0);
}

}  // namespace
