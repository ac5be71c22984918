// The paint pipeline of the clock face: what is drawn and shown at each
// paint, the colour-art rim and its generator, and the running-seconds count.
#include "face_render_support.h"

#include <gtest/gtest.h>

using namespace facetest;

namespace {
civil::SystemTime At(int h, int m, int s) { return civil::FromSeconds(civil::ToSeconds(2026, 1, 5, h, m, s)); }
}  // namespace

TEST(ClockPainter, SameSecondDrawsNothing) {
    const AppSettings s;
    ClockPainter painter(s);
    EXPECT_TRUE(painter.Paint(At(14, 7, 9)));
    const QImage before = painter.Image().copy();
    EXPECT_FALSE(painter.Paint(At(14, 7, 9)));
    EXPECT_FALSE(painter.DialRedrawn());
    EXPECT_EQ(painter.Image(), before);
    // The next second is shown without rebuilding the dial.
    EXPECT_TRUE(painter.Paint(At(14, 7, 10)));
    EXPECT_FALSE(painter.DialRedrawn());
    EXPECT_NE(painter.Image(), before);  // second hand and rim colour moved
    // A new minute rebuilds the dial; a full redraw does so within the same second.
    EXPECT_TRUE(painter.Paint(At(14, 8, 0)));
    EXPECT_TRUE(painter.DialRedrawn());
    painter.Invalidate();
    EXPECT_TRUE(painter.Paint(At(14, 8, 0)));
    EXPECT_TRUE(painter.DialRedrawn());
    EXPECT_EQ(painter.RunningSeconds(), 3);
}

TEST(ClockPainter, WithoutSecondsTheWindowChangesOnlyAtTheMinute) {
    AppSettings s;
    s.HardDisp = 3;  // no second hand, no seconds in the text
    ClockPainter painter(s);
    EXPECT_TRUE(painter.Paint(At(14, 7, 9)));
    const QImage minute = painter.Image().copy();
    for (int sec = 10; sec < 60; ++sec) EXPECT_FALSE(painter.Paint(At(14, 7, sec))) << sec;
    EXPECT_EQ(painter.Image(), minute);
    EXPECT_TRUE(painter.Paint(At(14, 8, 0)));
    EXPECT_NE(painter.Image(), minute);
    // Seconds in the text bring the per-second layer back.
    s.ClockOption |= 0x200;
    painter.Invalidate();
    EXPECT_TRUE(painter.Paint(At(14, 8, 0)));
    EXPECT_TRUE(painter.Paint(At(14, 8, 1)));
    EXPECT_EQ(painter.TimeText(), QStringLiteral("午後 2:08:01"));
}

TEST(ClockPainter, ColourArtAdvancesOncePerShownSecond) {
    AppSettings s;
    ClockPainter painter(s);
    painter.ArtGenerator().SetPhases({10, 20, 30});
    // The first paint is a full redraw: it shows the current colour.
    painter.Paint(At(14, 7, 9));
    EXPECT_EQ(painter.ArtGenerator().Phases(), (std::array<int, 3>{10, 20, 30}));
    painter.Paint(At(14, 7, 10));
    EXPECT_EQ(painter.ArtGenerator().Phases(), (std::array<int, 3>{11, 21, 31}));
    painter.Paint(At(14, 7, 10));  // same second
    painter.Invalidate();
    painter.Paint(At(14, 7, 10));  // a full redraw repaints the current colour
    EXPECT_EQ(painter.ArtGenerator().Phases(), (std::array<int, 3>{11, 21, 31}));
    // While the edge of the clock is dragged the rim rests.
    painter.SetEdgeDragging(true);
    painter.Paint(At(14, 7, 11));
    EXPECT_EQ(painter.ArtGenerator().Phases(), (std::array<int, 3>{11, 21, 31}));
    painter.SetEdgeDragging(false);
    painter.Paint(At(14, 7, 12));
    EXPECT_EQ(painter.ArtGenerator().Phases(), (std::array<int, 3>{12, 22, 32}));
    // With the colour art off the generator stands still.
    s.ColorArt = 0;
    painter.Paint(At(14, 7, 13));
    EXPECT_EQ(painter.ArtGenerator().Phases(), (std::array<int, 3>{12, 22, 32}));
}

TEST(ClockPainter, ColourArtTopAndBottomStrips) {
    // Type 3 with the scales kept: only the strips above and below the shrunk dial.
    AppSettings s = PlainSettings();
    s.Colors[Color2] = s.Colors[Color];
    s.ColorArt = 3;
    s.ColorArtStyle = 3;
    s.Date = s.Digital = 0;
    s.ScaleDisp = 0;
    s.HardDisp = 4;
    ClockPainter painter(s);
    painter.ArtGenerator().SetPhases({0, 0, 0});  // about (127, 127, 127) after one step
    painter.Paint(TestTime());
    const QImage img = painter.Image().convertToFormat(QImage::Format_ARGB32);
    const QColor dial = Entry(s, Color);
    EXPECT_FALSE(Near(img.pixel(145, 5), dial, 10));    // the top strip (rows 1..25)
    EXPECT_FALSE(Near(img.pixel(145, 254), dial, 10));  // the bottom strip
    EXPECT_TRUE(Near(img.pixel(40, 130), dial, 0));     // the middle is untouched
    EXPECT_TRUE(Near(img.pixel(145, 40), dial, 0));
    // The rim keeps the transparent corners.
    EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0);
}

TEST(ClockPainter, ResizeAndTinyClocks) {
    AppSettings s;
    ClockPainter painter(s);
    painter.Resize(QSize(600, 400));
    EXPECT_TRUE(painter.Paint(At(14, 7, 9)));
    EXPECT_EQ(painter.Image().size(), QSize(600, 400));
    // Below the drawing minimum the buffers stay 50 x 30; texts are built for
    // the copy action even when the clock is too small to show them.
    painter.Resize(QSize(20, 10));
    EXPECT_TRUE(painter.Paint(At(14, 7, 10)));
    EXPECT_EQ(painter.Image().size(), QSize(50, 30));
    EXPECT_EQ(painter.TimeText(), QStringLiteral("午後 2:07"));
    EXPECT_EQ(painter.DateText(), QStringLiteral("2026, 1/5 月"));
}

TEST(ClockPainter, AdjustedClockShowsTheMark) {
    AppSettings s;
    s.DefTime = 3600;
    ClockPainter painter(s);
    painter.Paint(At(15, 7, 9));
    EXPECT_EQ(painter.TimeText(), QStringLiteral("午後 3:07."));
}

TEST(ClockPainter, HandsMovingEverySecond) {
    // With 0x10000 the hour and minute hands leave the dial for the second
    // buffer: with the second hand and seconds off, each second still shows.
    AppSettings s;
    s.HardDisp = 3;
    s.ClockOption |= 0x10000;
    ClockPainter painter(s);
    EXPECT_TRUE(painter.Paint(At(3, 30, 0)));
    const QImage first = painter.Image().copy();
    EXPECT_TRUE(painter.Paint(At(3, 30, 30)));
    EXPECT_FALSE(painter.DialRedrawn());
    EXPECT_NE(painter.Image(), first);
}
