// The day calendar window on the offscreen platform: the page as grabbed
// (texts, size, colours where the layout puts them, backgrounds), the
// distance, spin and wheel steps, the table's ends, the return to today, the
// menu, closing, and that it paints only when its day or settings change.
#include "app/ui/command_target.h"
#include "app/ui/window_grab.h"
#include "calendar/day_calendar_background.h"
#include "calendar/day_calendar_texts.h"
#include "calendar/ui/day_calendar_window.h"
#include "calendar/ui/day_calendar_wiring.h"
#include "calendar/ui/day_calendar_test_support.h"
#include "support/qt_print.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QHelpEvent>
#include <QMenu>
#include <QPainter>
#include <QWheelEvent>
#include <set>

namespace {

// The colours of the test: every kind of text has its own.
const QColor kBack(255, 255, 192), kText(0, 0, 0), kWeekday(0, 128, 0), kSunday(255, 0, 0), kSaturday(0, 0, 255);

void SetColor(AppSettings& s, int index, QColor c) {
    s.Colors[static_cast<std::size_t>(index)] = {static_cast<std::int16_t>(c.red()), static_cast<std::int16_t>(c.green()),
                                                 static_cast<std::int16_t>(c.blue())};
}

int CountColor(const QImage& img, const DayCalendarRect& r, QColor c) {
    int n = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x)
            if (img.pixel(x, y) == c.rgb()) ++n;
    return n;
}

class DayCalendarWindowTest : public DayCalendarFixture {
protected:
    DayCalendarWindowTest() {
        AppSettings& s = model.settings;
        SetColor(s, DayInfoBackColor, kBack);
        SetColor(s, DayInfoTextColor, kText);
        SetColor(s, DayInfoTextDayColor, kWeekday);
        SetColor(s, DayInfoTextSunColor, kSunday);
        SetColor(s, DayInfoTextSatColor, kSaturday);
        s.LayerWindow = 0;
    }
    std::unique_ptr<DayCalendarWindow> Open() {
        auto w = std::make_unique<DayCalendarWindow>(ctx);
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        return w;
    }
    QImage Grab(DayCalendarWindow& w) { return GrabWidget(&w).convertToFormat(QImage::Format_ARGB32); }
};

}  // namespace

TEST_F(DayCalendarWindowTest, GrabbedPageWithFiscalYears) {
    model.settings.DayInfo.DayInfoSetting = kDayInfoFiscalYear;
    auto w = Open();
    const QImage img = Grab(*w);
    EXPECT_EQ(img.size(), QSize(295, 295));
    const DayCalendarTexts& t = w->Content().texts;
    EXPECT_EQ(t.header, "2025年度 2月\n令和7年度 如月");
    EXPECT_EQ(t.day, "10");
    EXPECT_EQ(t.weekday, "火曜日");

    // 10 February 2026 is a Tuesday: the big day and the weekday are in the
    // weekday colour, the header and the information in the text colour.
    const DayCalendarLayout& l = w->Layout();
    EXPECT_GT(CountColor(img, l.bigDay, kWeekday), 500);
    EXPECT_EQ(CountColor(img, l.bigDay, kSunday) + CountColor(img, l.bigDay, kSaturday), 0);
    EXPECT_GT(CountColor(img, l.weekday, kWeekday), 50);
    EXPECT_EQ(CountColor(img, l.header, kWeekday), 0);
    EXPECT_GT(CountColor(img, l.header, kText), 50);
    // The day stands on the bottom of its box: its lowest rows hold ink, the
    // top rows of the box none.
    EXPECT_GT(CountColor(img, {l.bigDay.x, l.bigDay.y + l.bigDay.h * 3 / 4, l.bigDay.w, l.bigDay.h / 4}, kWeekday), 50);
    EXPECT_EQ(CountColor(img, {l.bigDay.x, l.bigDay.y, l.bigDay.w, l.bigDay.h / 8}, kWeekday), 0);
    // Its ink is centred across the box.
    int left = img.width(), right = -1;
    for (int y = l.bigDay.y; y < l.bigDay.y + l.bigDay.h; ++y)
        for (int x = l.bigDay.x; x < l.bigDay.x + l.bigDay.w; ++x)
            if (img.pixel(x, y) == kWeekday.rgb()) left = std::min(left, x), right = std::max(right, x);
    EXPECT_NEAR((left + right) / 2.0, l.bigDay.x + l.bigDay.w / 2.0, 6);
}

TEST_F(DayCalendarWindowTest, DayColoursFollowTheWeekdayAndHolidays) {
    const struct {
        int y, m, d;
        QColor want;
    } days[] = {{2026, 2, 14, kSaturday}, {2026, 2, 15, kSunday}, {2026, 2, 11, kSunday} /* 建国記念の日 */,
                {2026, 2, 12, kWeekday}};
    for (const auto& d : days) {
        At(d.y, d.m, d.d);
        auto w = Open();
        const QImage img = Grab(*w);
        EXPECT_GT(CountColor(img, w->Layout().bigDay, d.want), 500) << d.m << "/" << d.d;
    }
}

TEST_F(DayCalendarWindowTest, Backgrounds) {
    AppSettings& s = model.settings;
    const DayCalendarRect corner{0, 280, 12, 12};  // below the information lines
    s.DayInfo.DayInfoBackBitmap = 0;
    auto w = Open();
    EXPECT_EQ(CountColor(Grab(*w), corner, kBack), 144);

    // A paper: the corner varies and is not the solid colour throughout.
    s.DayInfo.DayInfoBackBitmap = 2;
    w->Command(daycmd::Background, 0);
    QImage img = Grab(*w);
    std::set<QRgb> shades;
    for (int y = corner.y; y < corner.y + corner.h; ++y)
        for (int x = corner.x; x < corner.x + corner.w; ++x) shades.insert(img.pixel(x, y));
    EXPECT_GT(shades.size(), 4u);
    EXPECT_LT(CountColor(img, corner, kBack), 144);

    // See-through: the solid colour whatever the pattern, and it is cleared.
    s.LayerWindow = kLayerDaySeeThrough;
    w->Command(daycmd::Background, 0);
    w->Command(daycmd::Style, 0);
    EXPECT_EQ(w->Content().background.style(), Qt::SolidPattern);
    EXPECT_EQ(w->Content().background.color(), kBack);
    img = QImage(w->size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::magenta);
    {
        QPainter p(&img);
        w->Render(p);
    }
    img = img.convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(qAlpha(img.pixel(5, 285)), 0);
    EXPECT_GT(CountColor(img, w->Layout().bigDay, kWeekday), 500);  // the texts still show
    // With no compositor (as here) the window is cut to its drawing.
    QPoint ink(-1, -1);
    for (int y = 0; y < img.height() && ink.x() < 0; ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) == kWeekday.rgb()) {
                ink = {x, y};
                break;
            }
    EXPECT_TRUE(w->mask().contains(ink));
    EXPECT_FALSE(w->mask().contains(QPoint(5, 285)));
    s.LayerWindow = 0;
    w->Command(daycmd::Background, 0);
    EXPECT_TRUE(w->mask().isEmpty());
}

TEST_F(DayCalendarWindowTest, DistanceSpinAndReturnToToday) {
    auto w = Open();
    EXPECT_EQ(w->Content().texts.distance, "今\n日");
    EXPECT_FALSE(w->SpinVisible());
    for (int i = 0; i < 3; ++i) w->Spin(-1);
    EXPECT_EQ(w->Content().texts.distance, "3\n日\n前");
    EXPECT_EQ(w->ShownDate().wDay, 7);
    EXPECT_TRUE(w->SpinVisible());
    EXPECT_EQ(w->Tip().Title(), "2026年 2月 7日");
    EXPECT_TRUE(w->Tip().Warning());  // an earlier day
    EXPECT_TRUE(w->Tip().Text().startsWith("令和8年、\n平成38年、"));
    QHelpEvent help(QEvent::ToolTip, QPoint(10, 10), w->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(w.get(), &help);
    EXPECT_TRUE(w->Tip().isVisible());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(w.get(), &leave);
    EXPECT_FALSE(w->Tip().isVisible());

    // The spin arrows hide after 15 clock seconds without the mouse.
    for (int i = 0; i < 14; ++i) w->Command(cmd::SecondChanged, 0);
    EXPECT_TRUE(w->SpinVisible());
    w->Command(cmd::SecondChanged, 0);
    EXPECT_FALSE(w->SpinVisible());

    // A new day of the clock shows that day.
    At(2026, 2, 11);
    w->Command(daycmd::DayChanged, 0);
    EXPECT_EQ(w->ShownDate().wDay, 11);
    EXPECT_EQ(w->Content().texts.distance, "今\n日");
    w->Spin(1);
    w->Command(daycmd::Today, 0);
    EXPECT_EQ(w->ShownDate().wDay, 11);

    // With 月日操作後、数分で、今日に戻す the clock's seconds bring today back
    // 330 seconds after the last change; without it the day stays.
    w->Spin(5);
    for (int i = 0; i < 400; ++i) w->Command(cmd::SecondChanged, 0);
    EXPECT_EQ(w->ShownDate().wDay, 16);
    model.settings.DayInfo.DayInfoSetting |= 0x1000;
    w->Spin(1);
    for (int i = 0; i < 329; ++i) w->Command(cmd::SecondChanged, 0);
    EXPECT_EQ(w->ShownDate().wDay, 17);
    w->Command(cmd::SecondChanged, 0);
    EXPECT_EQ(w->ShownDate().wDay, 11);
}

TEST_F(DayCalendarWindowTest, WheelStepsThroughEvents) {
    At(2050, 12, 31);
    auto w = Open();
    auto wheel = [&](int delta, Qt::KeyboardModifiers mods) {
        QWheelEvent e(QPointF(100, 100), QPointF(100, 100), QPoint(), QPoint(0, delta), Qt::NoButton, mods,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(w.get(), &e);
    };
    wheel(-120, Qt::NoModifier);  // 1 January 2051, held to December 2050
    EXPECT_EQ(w->ShownDate(), (civil::SystemTime{2050, 12, 4, 1, 0, 0, 0, 0}));

    At(2026, 1, 10);  // a Saturday
    w->Command(daycmd::Today, 0);
    wheel(-120, Qt::ControlModifier);
    EXPECT_EQ(w->ShownDate().wMonth, 2);
    EXPECT_EQ(w->ShownDate().wDay, 10);
    EXPECT_EQ(w->Content().texts.weekday, "火曜日");
    EXPECT_EQ(w->Content().dayOfWeek, 2);
    wheel(120, Qt::NoModifier);
    EXPECT_EQ(w->ShownDate().wDay, 9);
}

TEST_F(DayCalendarWindowTest, OldCalendarLinesOnlyWithinTheTable) {
    model.settings.DayInfo.DayInfoSetting = kDayInfoShowLunar;
    At(2050, 12, 31);
    auto w = Open();
    EXPECT_EQ(w->Content().texts.info, "仏滅\n旧暦 十一月十八日\n大晦日\n");
    w->Spin(1);  // the spin arrows are not held to the table
    EXPECT_EQ(w->ShownDate().wYear, 2051);
    EXPECT_EQ(w->Content().texts.info, "元日\n");

    // The option itself: rebuilt at once by command 5106.
    w->Spin(-1);
    model.settings.DayInfo.DayInfoSetting &= ~kDayInfoShowLunar;
    w->Command(daycmd::Texts, 0);
    EXPECT_EQ(w->Content().texts.info, "仏滅\n大晦日\n");
}

TEST_F(DayCalendarWindowTest, MenuChecksAndClosing) {
    DayCalendarSettings& d = model.settings.DayInfo;
    d.DayInfoSetting = 0x10;
    d.DayInfoXPosi = 40;
    d.DayInfoYPosi = 50;
    d.DayInfoXSize = 20;   // raised to the smallest page
    d.DayInfoYSize = 400;
    auto w = Open();
    EXPECT_TRUE(d.DayInfoSetting & 1);
    EXPECT_EQ(w->windowTitle(), "マルボリン - 日めくり");
    EXPECT_EQ(w->size(), QSize(150, 400));
    std::unique_ptr<QMenu> menu(w->BuildMenu());
    QStringList texts;
    for (QAction* a : menu->actions())
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text() + (a->isChecked() ? "*" : ""));
    EXPECT_EQ(texts, (QStringList{"今日を表示(&T)", "-", "マウスを近づけると消す(&H)*", "サイズ変更枠(&S)*", "-",
                                  "日めくりを閉じる(&X)"}));
    menu->actions()[3]->trigger();
    EXPECT_TRUE(d.DayInfoSetting & 0x4);
    menu->actions()[2]->trigger();
    EXPECT_FALSE(d.DayInfoSetting & 0x10);

    w->show();
    w->move(60, 70);
    w->resize(300, 320);
    menu->actions()[5]->trigger();
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(d.DayInfoSetting & 1);
    EXPECT_EQ(d.DayInfoXSize, 300);
    EXPECT_EQ(d.DayInfoYSize, 320);
}

TEST_F(DayCalendarWindowTest, OpensThroughTheFactoryAndPaintsOnlyOnChanges) {
    WireDayCalendar(ctx);
    ASSERT_TRUE(ctx.factories.dayCalendar);
    QWidget owner;
    QPointer<QWidget> made = ctx.factories.dayCalendar(&owner);
    auto* w = qobject_cast<DayCalendarWindow*>(made.data());
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_EQ(ctx.windows.dayCalendar, made);
    w->show();
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    const int painted = w->PaintCount();
    EXPECT_GT(painted, 0);
    for (int i = 0; i < 20; ++i) {
        w->Command(cmd::SecondChanged, 0);
        QApplication::processEvents();
    }
    EXPECT_EQ(w->PaintCount(), painted);
    w->Command(daycmd::Texts, 0);
    QApplication::processEvents();
    EXPECT_GT(w->PaintCount(), painted);

    w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(made);
    EXPECT_FALSE(ctx.windows.dayCalendar);
}

TEST_F(DayCalendarWindowTest, FadesWhenTheMouseComesNearAndBackWhenItLeaves) {
    auto spinFor = [](int ms) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    };
    AppSettings& s = model.settings;
    s.LayerWindow = kLayerDayTranslucent;
    s.LayerLevels[LayerWindowLevelDayInfo] = 200;
    s.LayerLevels[LayerWindowLevelMouseDayHide] = 60;
    auto w = Open();
    w->show();
    EXPECT_NEAR(w->windowOpacity(), 200 / 255.0, 0.01);
    const QPoint centre(w->width() / 2, w->height() / 2);
    auto move = [&](Qt::KeyboardModifiers mods) {
        QMouseEvent e(QEvent::MouseMove, QPointF(centre), QPointF(w->mapToGlobal(centre)), Qt::NoButton, Qt::NoButton, mods);
        QApplication::sendEvent(w.get(), &e);
    };
    move(Qt::NoModifier);  // the option is off
    spinFor(300);
    EXPECT_NEAR(w->windowOpacity(), 200 / 255.0, 0.01);
    EXPECT_TRUE(w->SpinVisible());  // but the arrows show

    s.DayInfo.DayInfoSetting |= 0x10;
    move(Qt::ShiftModifier);  // Shift keeps it
    spinFor(300);
    EXPECT_NEAR(w->windowOpacity(), 200 / 255.0, 0.01);
    move(Qt::NoModifier);
    spinFor(400);
    EXPECT_NEAR(w->windowOpacity(), 60 / 255.0, 0.01);

    // The pointer is elsewhere (offscreen it never is on the window): two
    // clock seconds later the page fades back in.
    QCursor::setPos(w->geometry().bottomRight() + QPoint(200, 200));
    w->Command(cmd::SecondChanged, 0);
    spinFor(100);
    EXPECT_NEAR(w->windowOpacity(), 60 / 255.0, 0.01);
    w->Command(cmd::SecondChanged, 0);
    spinFor(400);
    EXPECT_NEAR(w->windowOpacity(), 200 / 255.0, 0.01);
}

TEST_F(DayCalendarWindowTest, SettingsFileLoadPutsItWhereTheFileSays) {
    auto w = Open();
    w->show();
    DayCalendarSettings& d = model.settings.DayInfo;
    d.DayInfoXPosi = 120;
    d.DayInfoYPosi = 90;
    d.DayInfoXSize = 260;
    d.DayInfoYSize = 240;
    d.DayInfoSetting |= 0x4;  // no sizing frame
    w->Command(daycmd::Reload, 0);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->geometry(), QRect(120, 90, 260, 240));
    EXPECT_EQ(w->Layout().unit, 20);
    EXPECT_TRUE(w->windowFlags() & Qt::FramelessWindowHint);
}

TEST_F(DayCalendarWindowTest, ReappliesFontsStyleAndBackgroundOnRequest) {
    // What the settings dialog sends after putting settings back: 5101, 5103, 5102.
    auto w = Open();
    w->show();
    DayCalendarSettings& d = model.settings.DayInfo;
    EXPECT_FALSE(w->Fonts().bigDay.italic());
    d.DayInfoSetting |= 0x20 | 0x2;
    d.DayInfoBackBitmap = 0;
    w->Command(daycmd::Fonts, 0);
    w->Command(daycmd::Style, 0);
    w->Command(daycmd::Background, 0);
    EXPECT_TRUE(w->Fonts().bigDay.italic());
    EXPECT_TRUE(w->Fonts().header.italic());
    EXPECT_EQ(w->Fonts().header.weight(), QFont::Bold);
    EXPECT_EQ(w->Fonts().info.weight(), QFont::Normal);
    EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->Content().background.style(), Qt::SolidPattern);
}
