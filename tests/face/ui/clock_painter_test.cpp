// The paint pipeline of the clock face: what is drawn and shown at each
// paint, the colour-art rim and its generator, and the running-seconds count.
#include "face_render_support.h"
#include "face/ui/face_drawing.h"
#include "face/text_contrast.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <array>
#include <cstring>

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

TEST(ClockPainter, TextUnderTheArtKeepsItsContrast) {
    // The art's outer type tints the middle of the dial, where the text
    // stands; only the text differs from the dial there (no scales, hands in
    // the dial colour). Pixels that stand 3:1 from the tinted dial are the
    // text's outline (drawn over the rim's colour), which only the art brings.
    using face::ArtColour;
    using face::ContrastRatio;
    using face::kReadableContrast;
    auto standOut = [](const ArtColour& text, bool art) {
        AppSettings s = PlainSettings();
        s.ColorArt = art ? 1 : 0;
        s.Shadow = 0;  // the text's own shadow would stand out too
        s.ColorArtStyle = 2;
        s.BlendAlpha = 0;
        s.HardDisp = 4;
        s.ScaleDisp = 0;
        s.Colors[Color] = s.Colors[Color2] = {160, 160, 160};
        for (int hand : {MinHandColor, HandMColor, HourHandColor, HandColor, SecHandColor, SecColor})
            s.Colors[hand] = s.Colors[Color];
        s.Colors[DigColor] = {static_cast<std::int16_t>(text.red), static_cast<std::int16_t>(text.green),
                              static_cast<std::int16_t>(text.blue)};
        ClockPainter painter(s);
        painter.ArtGenerator().SetPhases({0, 0, 0});
        painter.Paint(At(14, 7, 9));
        painter.Paint(At(14, 7, 10));  // the text area is known from the first paint on
        const QImage img = painter.Image().convertToFormat(QImage::Format_ARGB32);
        const QRgb behind = img.pixel(img.width() / 2, img.height() / 2 - img.height() / 8);
        const ArtColour dial{qRed(behind), qGreen(behind), qBlue(behind)};
        int n = 0;
        for (int y = img.height() / 4; y < 3 * img.height() / 4; ++y)
            for (int x = img.width() / 4; x < 3 * img.width() / 4; ++x) {
                const QRgb p = img.pixel(x, y);
                if (qAlpha(p) == 255 && ContrastRatio({qRed(p), qGreen(p), qBlue(p)}, dial) >= kReadableContrast) ++n;
            }
        return n;
    };
    EXPECT_GT(standOut({110, 110, 110}, true), 50);  // grey on grey under the art: the outline reads
    EXPECT_GT(standOut({0, 0, 0}, true), 50);        // black, greyed by the art, gets one too
    EXPECT_EQ(standOut({110, 110, 110}, false), 0);  // without the art the user's colours stay as they are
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

// The window shows the face by copying only the changed region of each
// paint; a copy kept that way must always equal the face's image.
TEST(ClockPainter, ChangedRegionKeepsAWindowCopyExact) {
    struct Case {
        const char* name;
        int colorArt;
        int clockOption;
        int dragFrom = 0, dragTo = 0;  // seconds in which an edge is dragged (the rim rests)
        std::array<int, 3> phases = {-1, -1, -1};  // the colour art's phases; -1: as the painter drew them
    };
    // The rim's colour at the start. From {0, 0, 0} every channel climbs
    // steeply (a new share of the rim most seconds) and the default text
    // needs its outline over the rim throughout; from {300, 590, 120} one
    // channel rests in a trough and the text goes without its outline until
    // the last seconds.
    const std::array<int, 3> kSteep = {0, 0, 0}, kOutlineLate = {300, 590, 120}, kRandom = {-1, -1, -1};
    for (const Case& c : {Case{"default", 1, 0, 0, 0, kSteep}, Case{"outline comes late", 1, 0, 0, 0, kOutlineLate},
                          Case{"random colour", 1, 0, 0, 0, kRandom}, Case{"no colour art", 0, 0},
                          Case{"hands every second", 0, 0x10000},
                          Case{"rim resting while an edge is dragged", 1, 0, 54, 66, kSteep}}) {
        SCOPED_TRACE(c.name);
        AppSettings s;
        s.ColorArt = static_cast<std::int16_t>(c.colorArt);
        s.ClockOption |= c.clockOption;
        ClockPainter painter(s);
        if (c.phases[0] >= 0) painter.ArtGenerator().SetPhases(c.phases);
        ASSERT_TRUE(painter.Paint(At(14, 7, 50)));
        EXPECT_EQ(painter.ChangedRegion(), QRegion(painter.Image().rect()));
        QImage screen = painter.Image().copy();
        std::int64_t smallest = std::int64_t(screen.width()) * screen.height();
        // Every position of the second hand, over the text and across two
        // minutes.
        for (int sec = 51; sec < 120 + 5; ++sec) {
            painter.SetEdgeDragging(sec >= c.dragFrom && sec < c.dragTo);
            if (!painter.Paint(At(14, 7 + sec / 60, sec % 60))) continue;
            std::int64_t area = 0;
            for (const QRect& r : painter.ChangedRegion()) {
                area += std::int64_t(r.width()) * r.height();
                for (int y = r.top(); y <= r.bottom(); ++y)
                    std::memcpy(screen.scanLine(y) + r.left() * 4, painter.Image().constScanLine(y) + r.left() * 4,
                                size_t(r.width()) * 4);
            }
            if (!painter.DialRedrawn()) smallest = std::min(smallest, area);
            ASSERT_EQ(screen, painter.Image()) << "second " << sec;
            // Drawing only what moved gives what a whole new paint of that
            // second gives, and no trace of the rim is left while it rests.
            ClockPainter fresh(s);
            fresh.SetEdgeDragging(sec >= c.dragFrom && sec < c.dragTo);
            fresh.ArtGenerator().SetPhases(painter.ArtGenerator().Phases());
            fresh.Paint(At(14, 7 + sec / 60, sec % 60));
            ASSERT_EQ(fresh.Image(), painter.Image()) << "second " << sec;
        }
        // Within a minute, only the moving parts are handed on.
        if (!c.colorArt) {
            EXPECT_LT(smallest, std::int64_t(screen.width()) * screen.height() / 2);
        }
    }
}

// The rim's colour is blended over the face run by run; the result is the
// raster engine's own: the layer tinted with source-in, drawn with source-over.
TEST(ClockPainter, CoverageRunsBlendAsTheRasterEngine) {
    QImage layer(120, 90, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter p(&layer);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillPath([] {
            QPainterPath path;
            path.addEllipse(QRectF(5.5, 4.3, 100.2, 70.7));
            path.addRect(QRectF(30, 30, 20, 20));
            return path;
        }(), QColor(255, 255, 255, 85));
        p.fillRect(QRectF(80.4, 60.6, 30, 20), QColor(255, 255, 255, 255));
    }
    QImage base(layer.size(), QImage::Format_ARGB32_Premultiplied);
    {
        base.fill(Qt::transparent);
        QPainter p(&base);
        QLinearGradient g(0, 0, 120, 90);
        g.setColorAt(0, QColor(10, 200, 30, 255));
        g.setColorAt(1, QColor(250, 20, 120, 140));
        p.fillRect(QRect(0, 0, 110, 90), g);
    }
    const auto runs = face::CoverageRuns(layer, layer.rect());
    // The runs keep the layer's coverage: the rim's text outline reads it
    // from them, the layer itself is not kept.
    for (int y = 0; y < layer.height(); ++y)
        for (int x = 0; x < layer.width(); ++x)
            ASSERT_EQ(face::CoverageAt(runs, layer.width(), QPoint(x, y)), qAlpha(layer.pixel(x, y))) << x << "," << y;
    for (const QRgb colour : {qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(17, 200, 93)}) {
        QImage expected = base.copy();
        {
            QImage tinted = layer.copy();
            QPainter tint(&tinted);
            tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
            tint.fillRect(tinted.rect(), QColor(colour));
            tint.end();
            QPainter p(&expected);
            p.drawImage(0, 0, tinted);
        }
        QImage got = base.copy();
        face::KeepUnderRuns(got, got, runs, nullptr);
        face::AddColourOverRuns(got, got, runs, colour, false, nullptr);
        EXPECT_EQ(got, expected) << std::hex << colour;
    }
}
