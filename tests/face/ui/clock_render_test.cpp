// Render tests of the clock face: pixels whose place and colour the face's
// geometry fixes (corners, dial colour, hand tips and their shadows,
// five-minute marks, the digital texts), for the default face and its shapes,
// numeral sets and hand options.
#include "face/face_geometry.h"
#include "face/hand_outline.h"
#include "face_render_support.h"

#include <QPainterPath>
#include <algorithm>
#include <gtest/gtest.h>

using namespace facetest;

namespace {

const QColor kDial(192, 255, 192);
constexpr int kItemAlpha = 255 - 96;  // BlendAlpha 96

// A face with nothing but the dial and the items a test switches on.
AppSettings Bare() {
    AppSettings s = PlainSettings();
    s.Colors[Color2] = s.Colors[Color];  // no gradient
    s.Date = 0;
    s.Digital = 0;
    s.ScaleDisp = 0;
    s.HardDisp = 0;
    return s;
}

QPainterPath HandPath(const AppSettings& s, face::Hand hand, const civil::SystemTime& t) {
    const face::FaceMetrics m = face::BuildFaceMetrics(s.xSize, s.ySize, s);
    const face::HandSpec dims = face::HandSpecFor(hand, s);
    const face::HandShape shape =
        face::HandOutline(dims.shape, dims.front, dims.back, dims.width, face::HandTip(hand, t, false, m.scale));
    QPolygonF poly;
    for (const face::PointF& p : shape.points) poly << QPointF(p.x + s.xSize / 2, p.y + s.ySize / 2);
    QPainterPath path;
    path.addPolygon(poly);
    return path;
}

}  // namespace

TEST(ClockRender, DefaultFaceCornersDialAndTexts) {
    const AppSettings s;  // all defaults, colour art included
    ClockPainter painter(s);
    painter.Resize(QSize(290, 260));
    ASSERT_TRUE(painter.Paint(TestTime()));
    const QImage img = painter.Image().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(img.size(), QSize(290, 260));
    for (const QPoint& corner : {QPoint(0, 0), QPoint(289, 0), QPoint(0, 259), QPoint(289, 259)})
        EXPECT_EQ(qAlpha(img.pixel(corner)), 0) << corner.x() << "," << corner.y();
    // Beside the gradient and outside the rim of the colour art the dial shows its own colour.
    EXPECT_TRUE(Near(img.pixel(5, 130), kDial, 0)) << std::hex << img.pixel(5, 130);
    EXPECT_TRUE(Near(img.pixel(284, 130), kDial, 0));
    EXPECT_EQ(painter.TimeText(), QStringLiteral("午後 2:07"));
    EXPECT_EQ(painter.DateText(), QStringLiteral("2026, 1/5 月"));
}

TEST(ClockRender, HandsAndShadowsAtTheirTips) {
    struct Case {
        face::Hand hand;
        int disp;
        int body, shadow;
    };
    const Case cases[] = {{face::Hand::Hour, 1, HourHandColor, HandColor},
                          {face::Hand::Minute, 2, MinHandColor, HandMColor},
                          {face::Hand::Second, 4, SecHandColor, SecColor}};
    for (const Case& c : cases) {
        AppSettings s = Bare();
        s.HardDisp = c.disp;
        const QImage img = PaintOnce(s, TestTime(), QStringLiteral("hand%1").arg(c.disp));
        const QPainterPath body = HandPath(s, c.hand, TestTime());
        const QPainterPath shadow = body.translated(2, 2);
        const QColor bodyColour = Over(Entry(s, c.body), kItemAlpha, kDial);
        const QColor shadowColour = Over(Entry(s, c.shadow), kItemAlpha, kDial);
        const QColor bodyOverShadow = Over(Entry(s, c.body), kItemAlpha, shadowColour);
        int bodyPixels = 0, shadowPixels = 0, tipPixels = 0;
        const QPointF tip = body.elementAt(0);  // the ovals start at the tip
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QRectF px(x - 0.1, y - 0.1, 1.2, 1.2);  // the pixel with a small margin
                if (body.contains(px)) {
                    // The hand is drawn translucent over its own shadow where they overlap.
                    const bool overShadow = shadow.contains(px);
                    if (!overShadow && shadow.intersects(px)) continue;
                    ++bodyPixels;
                    EXPECT_TRUE(Near(img.pixel(x, y), overShadow ? bodyOverShadow : bodyColour)) << x << "," << y;
                    if (QLineF(QPointF(x + 0.5, y + 0.5), tip).length() < 12) ++tipPixels;
                } else if (shadow.contains(px) && !body.intersects(px)) {
                    ++shadowPixels;
                    EXPECT_TRUE(Near(img.pixel(x, y), shadowColour)) << x << "," << y;
                } else if (!body.intersects(px) && !shadow.intersects(px) &&
                           QLineF(QPointF(x, y), QPointF(145, 130)).length() < 110) {
                    EXPECT_TRUE(Near(img.pixel(x, y), kDial, 0) || qAlpha(img.pixel(x, y)) == 0) << x << "," << y;
                }
            }
        EXPECT_GT(bodyPixels, 100);
        EXPECT_GT(shadowPixels, 20);
        EXPECT_GT(tipPixels, 3);
    }
}

TEST(ClockRender, FiveMinuteMarksAtTheirTablePoints) {
    AppSettings s = Bare();
    s.ScaleDisp = 0xFFF;  // marks only, no dots
    const QImage img = PaintOnce(s, TestTime(), QStringLiteral("marks"));
    const face::FaceMetrics m = face::BuildFaceMetrics(290, 260, s);
    // Each mark lies one pixel left of and above its shade.
    const QColor mark = Over(Entry(s, Scale5Color), kItemAlpha, Over(Entry(s, ScaleColor), kItemAlpha, kDial));
    for (int p = 0; p < 12; ++p) {
        // Disc centre = table point / 10 - 0.5 (the shade lies one pixel right and down).
        const int x = 145 + static_cast<int>(std::floor(m.scale[5 * p].x / 10.0 - 0.5));
        const int y = 130 + static_cast<int>(std::floor(m.scale[5 * p].y / 10.0 - 0.5));
        EXPECT_GE(CountNear(img, x, y, 2, mark), 20) << "mark " << p;
        // Halfway between two marks nothing is drawn.
        const auto& q = m.scale[5 * p + 2];
        EXPECT_TRUE(Near(img.pixel(145 + q.x / 10, 130 + q.y / 10), kDial, 0)) << "between " << p;
    }
}

TEST(ClockRender, DigitalTextLines) {
    AppSettings s = Bare();
    s.Date = 4;
    s.Digital = 2;
    s.Shadow = 0;
    const QImage img = PaintOnce(s, TestTime(), QStringLiteral("text"));
    const QColor red = Over(Entry(s, DigColor), kItemAlpha, kDial);
    auto rowsWithText = [&](int from, int to) {
        int n = 0;
        for (int y = from; y < to; ++y)
            for (int x = 0; x < 290; ++x)
                if (Near(img.pixel(x, y), red, 10)) {
                    ++n;
                    break;
                }
        return n;
    };
    // The time line starts B = 22 below the centre, the date line ends B above it.
    EXPECT_GT(rowsWithText(152, 208), 25);
    EXPECT_EQ(rowsWithText(109, 151), 0);
    EXPECT_GT(rowsWithText(88, 108), 8);
    EXPECT_EQ(rowsWithText(0, 80), 0);
}

TEST(ClockRender, LongTimeTextsKeepToTheFace) {
    // Seconds and the adjusted-clock mark make the longest time texts; at the
    // largest font size they would run past both edges of the clock.
    for (const bool oneLine : {false, true}) {
        AppSettings s = Bare();
        s.Date = oneLine ? 4 : 0;
        s.Digital = 2;
        s.ClockOption |= 0x200 | (oneLine ? 0x10 : 0);
        s.DefTime = 3600;
        s.FontSize = 20;
        s.Shadow = 0;
        const QImage img = PaintOnce(s, TestTime(), QStringLiteral("long text"));
        const QColor text = Over(Entry(s, DigColor), kItemAlpha, kDial);
        int left = 290, right = -1;
        for (int y = 0; y < 260; ++y)
            for (int x = 0; x < 290; ++x)
                if (Near(img.pixel(x, y), text, 10)) left = std::min(left, x), right = std::max(right, x);
        const int u = std::min(290, 260) / 25 + 1;
        EXPECT_GE(left, u) << "one line: " << oneLine;
        EXPECT_LE(right, 289 - u) << "one line: " << oneLine;
        EXPECT_GT(right - left, 150) << "one line: " << oneLine;
    }
}

TEST(ClockRender, DialShapes) {
    struct Case {
        int style;
        bool cornerShown;  // pixel (20, 20)
        bool edgeShown;    // pixel (3, 80)
    };
    const Case cases[] = {{1, true, true}, {2, false, false}, {3, false, true}};
    for (const Case& c : cases) {
        AppSettings s = Bare();
        s.Style = static_cast<std::int16_t>(c.style);
        const QImage img = PaintOnce(s, TestTime(), QStringLiteral("style%1").arg(c.style));
        EXPECT_EQ(qAlpha(img.pixel(20, 20)) == 255, c.cornerShown) << c.style;
        EXPECT_EQ(qAlpha(img.pixel(3, 80)) == 255, c.edgeShown) << c.style;
        EXPECT_TRUE(Near(img.pixel(145, 4), kDial, 0)) << c.style;
        EXPECT_TRUE(Near(img.pixel(4, 130), kDial, 0)) << c.style;
        EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0);
    }
    // The octagon's cut: the edge from (1, 1 + 75) to (1 + 84, 1) in a 290 x 260 box.
    AppSettings s = Bare();
    s.Style = 3;
    const QImage img = PaintOnce(s);
    EXPECT_EQ(qAlpha(img.pixel(40, 20)), 0);   // above the cut (edge y = 41 at x = 40)
    EXPECT_EQ(qAlpha(img.pixel(40, 45)), 255);  // below it
}

TEST(ClockRender, NumeralsReplaceMarks) {
    // Set 8 shows "0" at 12 o'clock; where the mark's disc would be is the
    // numeral's hollow, so no mark is drawn under a numeral.
    AppSettings s = Bare();
    s.ScaleDisp = 0xFFF;
    s.HardNumber = 0x08000001;
    const QImage img = PaintOnce(s, TestTime(), QStringLiteral("numeral8"));
    // Marks and numerals are drawn over their shade, one pixel right and down.
    const QColor mark = Over(Entry(s, Scale5Color), kItemAlpha, Over(Entry(s, ScaleColor), kItemAlpha, kDial));
    EXPECT_EQ(CountNear(img, 144, 12, 1, mark), 0);
    // The numeral itself is there, in the five-minute colour.
    EXPECT_GT(CountNear(img, 144, 15, 12, mark, 10), 20);
}

namespace {
// The box of the pixels near a colour around a point.
QRect InkBox(const QImage& img, QPoint centre, int radius, const QColor& c) {
    QRect box;
    for (int y = centre.y() - radius; y <= centre.y() + radius; ++y)
        for (int x = centre.x() - radius; x <= centre.x() + radius; ++x)
            if (img.rect().contains(x, y) && Near(img.pixel(x, y), c, 40)) box |= QRect(x, y, 1, 1);
    return box;
}
}  // namespace

TEST(ClockRender, NumeralSetsAndOrientations) {
    AppSettings s = Bare();
    const QColor ink = Over(Entry(s, Scale5Color), kItemAlpha, kDial);
    const QPoint twelve(145, 130 - 115);  // (Y - K) / 10 + h / 5 = -121 + 6
    // Set 4: twelve as 十 over 二, in two lines; set 3: one character.
    s.HardNumber = 0x04000001;
    const QRect twoLines = InkBox(PaintOnce(s, TestTime(), QStringLiteral("numeral4")), twelve, 30, ink);
    s.HardNumber = 0x03000001;
    const QRect oneLine = InkBox(PaintOnce(s, TestTime(), QStringLiteral("numeral3")), twelve, 30, ink);
    ASSERT_FALSE(twoLines.isEmpty());
    ASSERT_FALSE(oneLine.isEmpty());
    EXPECT_GT(twoLines.height(), oneLine.height() + 5);
    // "12" upright is wider than tall; turned by orientation 2 at 3 o'clock,
    // the "3" of set 0 lies on its side.
    s.HardNumber = 0x00000008;
    const QPoint three(145 + 117, 130 - 4 + 6);
    const QRect upright = InkBox(PaintOnce(s), three, 25, ink);
    s.HardNumber = 0x20000008;
    const QRect turned = InkBox(PaintOnce(s, TestTime(), QStringLiteral("orientation2")), three, 25, ink);
    ASSERT_FALSE(upright.isEmpty());
    ASSERT_FALSE(turned.isEmpty());
    EXPECT_GT(upright.height(), upright.width());
    EXPECT_GT(turned.width(), turned.height());
}

TEST(ClockRender, HourStyle16ShowsNoHourHand) {
    AppSettings s = Bare();
    const QImage dial = PaintOnce(s);
    s.HardDisp = 1;
    s.HardHourStyle = 16;
    EXPECT_EQ(PaintOnce(s), dial);
    s.HardHourStyle = 15;
    EXPECT_NE(PaintOnce(s), dial);
}

TEST(ClockRender, ExactlyBlackIsSeeThrough) {
    AppSettings s = Bare();
    s.Colors[Color] = s.Colors[Color2] = SettingsColor{0, 0, 0};
    s.ScaleDisp = 0xFFF;
    const QImage img = PaintOnce(s);
    EXPECT_EQ(qAlpha(img.pixel(5, 130)), 0);
    EXPECT_EQ(qAlpha(img.pixel(145, 130)), 0);
    // The marks stay visible on the see-through dial.
    EXPECT_GT(CountNear(img, 144, 12, 2, Over(Entry(s, Scale5Color), kItemAlpha, QColor(0, 0, 0)), 12), 10);
}

TEST(ClockRender, BackgroundPicture) {
    AppSettings s = Bare();
    s.BackBitmap = 2;
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(QColor(20, 40, 200));
    ClockPainter painter(s);
    painter.Resize(QSize(290, 260));
    painter.SetBackgroundPicture(picture);
    painter.Paint(TestTime());
    const QImage img = painter.Image().convertToFormat(QImage::Format_ARGB32);
    EXPECT_TRUE(Near(img.pixel(145, 130), QColor(20, 40, 200), 2));
    EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0);
    // The grey border runs along the top edge.
    const QRgb border = img.pixel(145, 1);
    EXPECT_GT(qRed(border), 60);
    EXPECT_LT(qBlue(border), 190);
}
