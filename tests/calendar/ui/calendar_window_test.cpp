// The calendar window as a user sees it: its picture for the clock time,
// the strip marks, navigation at the ends of the years shown, the commands
// and the menu, the stored size; and the settings page カレンダー.
#include "app/ui/app_context.h"
#include "app/ui/window_grab.h"
#include "calendar/holiday_file.h"
#include "calendar/lunar_date.h"
#include "calendar/ui/calendar_page.h"
#include "calendar/ui/calendar_window.h"
#include "calendar/ui/calendar_wiring.h"
#include "support/qt_print.h"
#include "zone/zone_fakes.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QElapsedTimer>
#include <QMenu>
#include <QPointer>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

// Each stored channel is cut to its low byte, so QColor gets values from 0 to 255 whatever the
// upper bits hold. The index is one of the Cal...Color constants.
QColor ColorOf(const AppSettings& s, int index) {
    const SettingsColor& c = s.Colors[static_cast<std::size_t>(index)];
    return QColor(c.r & 0xFF, c.g & 0xFF, c.b & 0xFF);
}

// Pixels of exactly colour c.
int CountColor(const QImage& image, const QRect& r, QColor c) {
    // The mask drops the alpha byte on both sides, so only red, green and blue must agree. QRect's
    // right() and bottom() are the last pixels inside, hence the <= in the loops: a solidly filled
    // rectangle counts exactly width times height, which the tests below rely on. The rectangle
    // must lie within the image.
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (c.rgb() & 0xFFFFFF)) ++n;
    return n;
}

// Pixels near colour c, as the edges of smoothed text are.
int CountNear(const QImage& image, const QRect& r, QColor c) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            // The three channel differences are added up and must stay below 120: a pixel 39 off
            // in each channel (117) counts, one 40 off in each (120) does not.
            const QColor p = image.pixelColor(x, y);
            if (std::abs(p.red() - c.red()) + std::abs(p.green() - c.green()) + std::abs(p.blue() - c.blue()) < 120) ++n;
        }
    return n;
}

// Stands in for the main clock window's toggling of command 101.
class MainStandIn : public QWidget, public CommandTarget {
public:
    explicit MainStandIn(AppContext& c) : ctx(c) {}
    // Every id is recorded before the filter, so a test can see exactly what was handed to the
    // main window. For the calendar command the pointer in ctx decides between closing and
    // opening.
    void Command(int id, qint64) override {
        commands.push_back(id);
        if (id != cmd::Calendar) return;
        if (QWidget* open = ctx.windows.calendar) {
            // The pointer is cleared before close(), so whatever runs during the close already
            // finds no calendar registered. The setting follows once the window is closed.
            ctx.windows.calendar = nullptr;
            open->close();
            ctx.model.settings.Calendar = 0;
            return;
        }
        QWidget* w = ctx.factories.calendar(this);
        ctx.windows.calendar = w;
        w->show();
        ctx.model.settings.Calendar = 1;
    }
    AppContext& ctx;
    std::vector<int> commands;
};

// Base of all tests here: a model with the holiday file from the source tree, and a clock standing
// at Sunday 3 May 2026, 10:00. The tests change model.settings directly and then either build a
// window from ctx or send a command that makes an open one take the change up.
struct CalendarFixture : ::testing::Test {
    Model model;
    // 01:00 with an offset of -540 minutes is 10:00 local time, the same moment SetUp writes into
    // the model. The model and clock are declared before ctx because ctx is built from them and
    // members are initialised in order of declaration.
    FixedClock clock{civil::ToSeconds(2026, 5, 3, 1, 0), -540};
    AppContext ctx{model, clock};

    void SetUp() override {
        ctx.appDir = QStringLiteral(MARVOLIN_SOURCE_DIR "/res");
        // The holidays are loaded before a test body builds its window, since the colours and
        // tooltips checked below depend on them.
        LoadHolidayFile(HolidayFilePath(model.settings.CalendarHolidayFile, ctx.appDir), model.holidays);
        At(2026, 5, 3, 10, 0);
        model.settings.AnimateWindow = 0;
    }
    // Sets the model's time in both forms, seconds and broken-down fields, so that they agree. The
    // FixedClock stays where it was. With a window already open, the tests follow this with
    // command 651 to bring the window to the new month.
    void At(int y, int m, int d, int h, int min) {
        model.clock.ClockSeconds = civil::ToSeconds(y, m, d, h, min);
        model.clock.ClockTime = civil::FromSeconds(model.clock.ClockSeconds);
    }
    QImage Grab() {
        CalendarWindow w(ctx, nullptr, true);
        return GrabWidget(&w);
    }
    // Turns a day of the month into an index of the grid: offset is the cell of day 1. With an
    // offset of 5, day 3 is cell 5 + 3 - 1 = 7.
    int CellOf(const CalendarWindow& w, int monthIndex, int day) const { return w.Month(monthIndex).offset + day - 1; }
    void Wheel(CalendarWindow& w, int delta, Qt::KeyboardModifiers mods) {
        // The amount goes into the angle delta, where 120 is one notch of an ordinary wheel; the
        // pixel delta stays empty. sendEvent delivers at once, so the month can be checked on the
        // next line.
        QWheelEvent e(QPointF(50, 50), QPointF(50, 50), QPoint(), QPoint(0, delta), Qt::NoButton, mods,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(&w, &e);
    }
};

}  // namespace

TEST_F(CalendarFixture, GrabOfTheDefaultsOnTheThirdOfMay) {
    const AppSettings& s = model.settings;
    CalendarWindow w(ctx, nullptr, true);
    EXPECT_EQ(w.Month(0).header, QStringLiteral(" 2026年 5月 "));
    const QImage image = GrabWidget(&w);
    ASSERT_EQ(image.size(), QSize(210, 180));
    const QColor sunday = ColorOf(s, CalTextSunColor), weekday = ColorOf(s, CalTextColor);
    // 3 May is a Sunday, the 4th and 5th are named holidays and the 6th is the substitute carried
    // past them. All four must be drawn in the Sunday colour, without a pixel near the weekday
    // colour.
    for (int day = 3; day <= 6; ++day) {
        const QRect r = w.CellRect(0, CellOf(w, 0, day));
        EXPECT_GT(CountNear(image, r, sunday), 5) << day;
        EXPECT_EQ(CountNear(image, r, weekday), 0) << day;
    }
    // The counter-check: Thursday the 7th is an ordinary day, so the two colours change places.
    const QRect seventh = w.CellRect(0, CellOf(w, 0, 7));
    EXPECT_EQ(CountNear(image, seventh, sunday), 0);
    EXPECT_GT(CountNear(image, seventh, weekday), 5);
    // Today is filled with the Sunday mark colour; the day after is not.
    const QRect today = w.CellRect(0, CellOf(w, 0, 3));
    const QColor mark = ColorOf(s, CalMarkSunBkColor);
    // Two opposite corners are tested because the digits do not reach them: both having the mark
    // colour shows that the fill spans the cell and is not just a patch behind the number.
    EXPECT_EQ((image.pixel(today.topLeft()) & 0xFFFFFF), (mark.rgb() & 0xFFFFFF));
    EXPECT_EQ((image.pixel(today.bottomRight()) & 0xFFFFFF), (mark.rgb() & 0xFFFFFF));
    EXPECT_NE((image.pixel(w.CellRect(0, CellOf(w, 0, 4)).topLeft()) & 0xFFFFFF), (mark.rgb() & 0xFFFFFF));
    // The cells outside the month are left empty.
    EXPECT_EQ(CountColor(image, w.CellRect(0, 0), ColorOf(s, CalBackColor)), w.CellRect(0, 0).width() * w.CellRect(0, 0).height());

    // The flag is set after the first window was built, so a second one is made to read it. 2026
    // is 令和8年 because 2019 counts as year 1.
    model.settings.CalDisp |= caldisp::Era;
    CalendarWindow era(ctx, nullptr, true);
    EXPECT_EQ(era.Month(0).header, QStringLiteral(" 令和8年 5月 "));
}

TEST_F(CalendarFixture, RokuyoAndAlarmStrips) {
    AppSettings& s = model.settings;
    s.CalDisp = WithStripMode(s.CalDisp, 3);
    CalendarWindow w(ctx, nullptr, true);
    const QImage image = GrabWidget(&w);
    const QColor text = ColorOf(s, CalTextColor);
    // One weekday of May 2026 for each rokuyō that has a mark, and one without.
    std::map<int, int> dayOf;
    for (int day = 4; day <= 29; ++day) {
        civil::SystemTime t;
        t.wYear = 2026, t.wMonth = 5, t.wDay = day;
        const int dow = civil::WeekdayFromDays(civil::DaysFromCivil(2026, 5, day));
        // Weekends and the holidays of 4 to 6 May are left out because their colours differ from
        // CalTextColor, the one counted below.
        if (dow == 0 || dow == 6 || day == 4 || day == 5 || day == 6) continue;
        // emplace keeps an existing key, so each rokuyō number ends up with its earliest suitable
        // day.
        dayOf.emplace(LunarDate(t), day);
    }
    // Without this stop a missing rokuyō would go unnoticed: dayOf[...] would insert day 0 and the
    // checks would look at a wrong cell.
    ASSERT_TRUE(dayOf.count(0) && dayOf.count(2) && dayOf.count(3) && dayOf.count(5));
    // Counts text-coloured pixels in the upper, middle and lower third of the strip at the cell's
    // left edge. The last third takes the remainder of the division: a height of 20 is split into
    // 6, 6 and 8. It reads the first picture, so it serves the rokuyō checks but not the alarm
    // ones.
    const auto thirds = [&](int day) {
        const QRect cell = w.CellRect(0, CellOf(w, 0, day));
        const QRect strip(cell.x(), cell.y(), StripWidth(cell.width()), cell.height());
        const int third = strip.height() / 3;
        return std::array<int, 3>{CountColor(image, QRect(strip.x(), strip.y(), strip.width(), third), text),
                                  CountColor(image, QRect(strip.x(), strip.y() + third, strip.width(), third), text),
                                  CountColor(image, QRect(strip.x(), strip.y() + 2 * third, strip.width(), strip.height() - 2 * third), text)};
    };
    const QRect taian = w.CellRect(0, CellOf(w, 0, dayOf[0]));
    // The exact product requires a solid block. The frame and the cross below are outlines, so for
    // them a minimum of pixels is enough, together with nothing in the other thirds.
    EXPECT_EQ(thirds(dayOf[0])[0], StripWidth(taian.width()) * (taian.height() / 3));   // 大安: the top third filled
    EXPECT_EQ(thirds(dayOf[0])[1] + thirds(dayOf[0])[2], 0);
    const auto tomobiki = thirds(dayOf[3]);                                              // 友引: a frame in the middle
    EXPECT_EQ(tomobiki[0] + tomobiki[2], 0);
    EXPECT_GT(tomobiki[1], 10);
    const auto butsumetsu = thirds(dayOf[5]);                                            // 仏滅: a cross at the bottom
    EXPECT_EQ(butsumetsu[0] + butsumetsu[1], 0);
    EXPECT_GT(butsumetsu[2], 5);
    const auto sensho = thirds(dayOf[2]);                                                // 先勝: nothing
    EXPECT_EQ(sensho[0] + sensho[1] + sensho[2], 0);
    const QRect senshoCell = w.CellRect(0, CellOf(w, 0, dayOf[2]));
    // An empty strip is still painted in its own background colour over its whole area. This tells
    // "no mark for this rokuyō" apart from "no strip drawn at all".
    EXPECT_EQ(CountColor(image, QRect(senshoCell.topLeft(), QSize(StripWidth(senshoCell.width()), senshoCell.height())),
                         ColorOf(s, CalMarkBkColor)),
              StripWidth(senshoCell.width()) * senshoCell.height());

    // Alarm marks: one bar per alarm of the day; disabled alarms are not due.
    s.CalDisp = WithStripMode(s.CalDisp, 2);
    model.alarms.table.Allocate(3);
    for (int i = 0; i < 3; ++i) {
        AlarmEntry& e = model.alarms.table.entries[static_cast<std::size_t>(i)];
        // Entries 0 and 1 are enabled. Entry 2 gets a time on the same day but stays off, so
        // counting it would give 3 instead of 2.
        e.ON = i < 2 ? AlarmOnEnabled : 0;
        // Next is kept in minutes, hence the division by 60; the three times are 8:00, 9:00 and
        // 10:00 on 12 May.
        e.Next = civil::ToSeconds(2026, 5, 12, 8 + i, 0) / 60;
        e.MES = QStringLiteral("alarm %1").arg(i + 1);
    }
    CalendarWindow alarms(ctx, nullptr, true);
    const QImage marked = GrabWidget(&alarms);
    const int cell = CellOf(alarms, 0, 12);
    EXPECT_EQ(alarms.Tips(0).alarmCount[static_cast<std::size_t>(cell)], 2);
    // Compared from the end, since the day's other information stands before the dashes. The
    // disabled third alarm must not follow the second.
    EXPECT_TRUE(alarms.Tips(0).text[static_cast<std::size_t>(cell)].endsWith(QStringLiteral("---\n 午前8:00  alarm 1\n 午前9:00  alarm 2")));
    const QRect r = alarms.CellRect(0, cell);
    const QRect strip(r.x(), r.y(), StripWidth(r.width()), r.height());
    const int bar = StripWidth(r.width()) - 2;
    // Each bar is 3 pixels high and 2 narrower than the strip. Two bars make 2 * 3 * bar pixels,
    // and the equality rules out a third bar or any other mark.
    EXPECT_EQ(CountColor(marked, strip, text), 2 * 3 * bar);
    // The bars stack upwards from the bottom: the first fills rows bottom-2 to bottom, the second
    // bottom-6 to bottom-4, with row bottom-3 free between them.
    EXPECT_EQ(CountColor(marked, QRect(strip.x(), strip.bottom() - 2, strip.width(), 3), text), 3 * bar);
    EXPECT_EQ(CountColor(marked, QRect(strip.x(), strip.bottom() - 6, strip.width(), 3), text), 3 * bar);
}

TEST_F(CalendarFixture, WheelAndSpinsKeepToTheYearsShown) {
    CalendarWindow w(ctx, nullptr, true);
    Wheel(w, 120, Qt::NoModifier);
    // Year and month are joined into one number, so a single comparison covers both: April 2026 is
    // 202604. Turning the wheel up goes back a month; with Ctrl held, turning it down goes forward
    // a year.
    EXPECT_EQ(w.ShownYear() * 100 + w.ShownMonth(), 202604);
    Wheel(w, -120, Qt::ControlModifier);
    EXPECT_EQ(w.ShownYear() * 100 + w.ShownMonth(), 202704);
    // Paging away from the current month starts a countdown at 330; command 651 below returns to
    // the current month and leaves it at -1.
    EXPECT_EQ(w.ReturnCountdown(), 330);

    // At December 9999 both a year step and a month step forward must leave the month as it is,
    // rather than wrap or move part of the way.
    At(9999, 12, 10, 9, 0);
    w.Command(651, 0);
    EXPECT_EQ(w.ReturnCountdown(), -1);
    Wheel(w, -120, Qt::ControlModifier);
    EXPECT_EQ(w.ShownYear() * 100 + w.ShownMonth(), 999912);
    Wheel(w, -120, Qt::NoModifier);
    EXPECT_EQ(w.ShownYear() * 100 + w.ShownMonth(), 999912);

    // The same at the lower end, January 1601. The last step goes forward, to show that a refused
    // step does not block the other direction.
    At(1601, 1, 10, 9, 0);
    w.Command(651, 0);
    Wheel(w, 120, Qt::NoModifier);
    EXPECT_EQ(w.ShownYear() * 100 + w.ShownMonth(), 160101);
    Wheel(w, 120, Qt::ControlModifier);
    EXPECT_EQ(w.ShownYear() * 100 + w.ShownMonth(), 160101);
    Wheel(w, -120, Qt::NoModifier);
    EXPECT_EQ(w.ShownYear() * 100 + w.ShownMonth(), 160102);

    // The spin buttons: the upper arrow goes back, the lower one forward.
    At(2026, 1, 10, 9, 0);
    // Starting from January makes the first click cross a year boundary: back to 202512, two
    // months on to 202602, then a year on to 202702.
    w.Command(651, 0);
    // Clicks 2 pixels from the top or the bottom edge, so the point lies well inside the wanted
    // arrow. The release has an empty button state because Qt reports the buttons still held after
    // the event.
    const auto click = [&](const char* name, bool upper) {
        auto* spin = w.findChild<QWidget*>(QString::fromLatin1(name));
        const QPointF at(spin->width() / 2, upper ? 2 : spin->height() - 2);
        QMouseEvent press(QEvent::MouseButtonPress, at, spin->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, spin->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(spin, &press);
        QApplication::sendEvent(spin, &release);
    };
    click("monthSpin", true);
    EXPECT_EQ(w.ShownYear() * 100 + w.ShownMonth(), 202512);
    click("monthSpin", false);
    click("monthSpin", false);
    EXPECT_EQ(w.ShownYear() * 100 + w.ShownMonth(), 202602);
    click("yearSpin", false);
    EXPECT_EQ(w.ShownYear() * 100 + w.ShownMonth(), 202702);

    // A double click brings the current month back.
    const QPointF at(100, 100);
    // This is the sequence Qt delivers for a real double click: the second press arrives as the
    // double-click event, between two releases. It starts from February 2027 and must end at the
    // clock's month.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                              QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, at, at, Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&w, &e);
    }
    EXPECT_EQ(w.ShownYear() * 100 + w.ShownMonth(), 202601);
}

TEST_F(CalendarFixture, TwoMonthsAndTheirTooltips) {
    model.settings.CalendarType = kCalendarSideBySide;
    At(2026, 12, 31, 9, 0);
    CalendarWindow w(ctx, nullptr, true);
    // Side by side doubles the width of one month, 2 * 210, and keeps the height. With December
    // 2026 first, the second month has to roll over into January 2027.
    EXPECT_EQ(w.size(), QSize(420, 180));
    EXPECT_EQ(w.Month(1).year * 100 + w.Month(1).month, 202701);
    // The two grids are the same apart from a shift by one month's width. Cell 0 is compared since
    // its place does not depend on where day 1 falls.
    EXPECT_EQ(w.CellRect(1, 0), w.CellRect(0, 0).translated(210, 0));
    const auto tip = w.TipAt(w.CellRect(1, CellOf(w, 1, 1)).center());
    // The clock stands at 31 December, so 1 January in the second month is tomorrow, across both
    // the month and the year boundary.
    EXPECT_EQ(tip.title, QStringLiteral("2027/1/1(金)  仏滅  明日   "));
    EXPECT_TRUE(tip.text.startsWith(QStringLiteral("令和9年\n\"元日")));
    EXPECT_FALSE(tip.warning);
    // 30 December is yesterday by the clock and carries the warning flag, while tomorrow above
    // does not.
    EXPECT_TRUE(w.TipAt(w.CellRect(0, CellOf(w, 0, 30)).center()).warning);
    const auto header = w.TipAt(w.HeaderRect(0).center());
    EXPECT_EQ(header.title, QStringLiteral("2026年 12月   "));
    // The year is given in two eras: 2026 - 2018 = 8 and 2026 - 1988 = 38.
    EXPECT_TRUE(header.text.startsWith(QStringLiteral("令和8年、\n平成38年、\n")));
    EXPECT_TRUE(header.warning);
    // A point outside the cells and the month header gets the window's own name as its tip.
    EXPECT_EQ(w.TipAt(QPoint(1, 1)).text, QStringLiteral("マルボリン - Calendar"));
}

TEST_F(CalendarFixture, CommandsAndMenu) {
    AppSettings& s = model.settings;
    MainStandIn main(ctx);
    ctx.mainWindow = &main;
    CalendarWindow w(ctx, nullptr);
    EXPECT_EQ(ctx.windows.calendar, &w);
    EXPECT_FALSE(w.SpinsVisible());

    // Builds a fresh menu on each call and writes it as one line: items separated by commas,
    // submenu entries after a bar, an asterisk for checked and a minus for disabled. Separators
    // are left out. The menu is freed when the lambda returns.
    const auto menuState = [&] {
        std::unique_ptr<QMenu> menu(w.BuildMenu());
        QStringList items;
        for (QAction* a : menu->actions()) {
            if (a->isSeparator()) continue;
            QString item = a->text() + (a->isChecked() ? "*" : "") + (a->isEnabled() ? "" : "-");
            if (a->menu())
                for (QAction* sub : a->menu()->actions()) item += u'|' + sub->text() + (sub->isChecked() ? "*" : "");
            items << item;
        }
        return items.join(u',');
    };
    EXPECT_EQ(menuState(), QStringLiteral("今月を表示(&G),アラーム(&A)...,情報表示|無し|アラーム*|六曜,"
                                          "マウスを近づけると消す(&H),サイズ変更枠(&S)*,カレンダーを閉じる(&X)"));
    // Three commands change three items: 131 selects 六曜, 102 checks the hiding near the mouse, 684
    // unchecks the sizing frame. An open modal dialog then disables アラーム and 情報表示, while the other
    // items stay usable.
    w.Command(131, 0);
    w.Command(102, 0);
    w.Command(684, 0);
    model.run.modalDialogOpen = true;
    EXPECT_EQ(menuState(), QStringLiteral("今月を表示(&G),アラーム(&A)...-,情報表示-|無し|アラーム|六曜*,"
                                          "マウスを近づけると消す(&H)*,サイズ変更枠(&S),カレンダーを閉じる(&X)"));
    EXPECT_EQ(StripMode(s.CalDisp), 3);
    w.Command(129, 0);
    EXPECT_EQ(StripMode(s.CalDisp), 1);

    // アラーム(&A)... goes to the main window.
    w.Command(6, 0);
    // The event loop runs once before the check, so a command passed on through the event queue
    // has arrived as well.
    QApplication::processEvents();
    // Comparing the whole list also shows that 131, 102, 684 and 129 were handled by the calendar
    // itself and not passed on.
    EXPECT_EQ(main.commands, std::vector<int>{cmd::AlarmDialog});

    // The spin buttons show on mouse movement and go after 15 seconds.
    QMouseEvent move(QEvent::MouseMove, QPointF(20, 20), QPointF(20, 20), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &move);
    EXPECT_TRUE(w.SpinsVisible());
    // No real time passes: each SecondChanged command counts as one second. After 14 the buttons
    // are still there, and the 15th removes them.
    for (int i = 0; i < 14; ++i) w.Command(cmd::SecondChanged, 0);
    EXPECT_TRUE(w.SpinsVisible());
    w.Command(cmd::SecondChanged, 0);
    EXPECT_FALSE(w.SpinsVisible());

    // Fonts follow the settings.
    s.ClaFontSize = 16;
    s.CalDisp |= caldisp::Bold;
    // Command 2106 makes the open window read the font settings again. The header grows along with
    // the cells, to 21 pixels for 16.
    w.Command(2106, 0);
    EXPECT_EQ(w.CellFont().pixelSize(), 16);
    EXPECT_EQ(w.HeaderFont().pixelSize(), 21);
    EXPECT_TRUE(w.CellFont().bold());
    // 300 is not accepted as a size; the cells fall back to 12 pixels rather than to the 16 set
    // before.
    s.ClaFontSize = 300;
    w.Command(2106, 0);
    EXPECT_EQ(w.CellFont().pixelSize(), 12);
}

TEST_F(CalendarFixture, HolidayFileReloadShowsTheCurrentMonth) {
    CalendarWindow w(ctx, nullptr, true);
    // Three months back from May is February, where 11 February must be marked. This proves that
    // holidays were in use before the file is taken away.
    w.Navigate(-3);
    EXPECT_EQ(w.Month(0).cells[static_cast<std::size_t>(CellOf(w, 0, 11))].holidayMark != 0, true);  // 2/11
    // Loading a file that does not exist must empty the table, not keep the old one. May shows the
    // difference, since its holidays on the 3rd to 6th would otherwise still be marked.
    model.settings.CalendarHolidayFile = QStringLiteral("/nonexistent/none.ini");
    w.Command(2103, 0);
    EXPECT_EQ(w.ShownMonth(), 5);
    for (const CalendarDay& d : w.Month(0).cells) EXPECT_EQ(d.holidayMark, 0);
    EXPECT_EQ(w.Month(0).header, QStringLiteral(" 2026年 5月 "));
}

TEST_F(CalendarFixture, ClosingStoresTheSizeOfOneMonth) {
    AppSettings& s = model.settings;
    s.Calendar = 1;
    s.CalendarType = kCalendarSideBySide;
    // Created with new because the window deletes itself on closing; the QPointer turns null when
    // that has happened.
    auto* w = new CalendarWindow(ctx, nullptr);
    w->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<CalendarWindow> guard(w);
    w->move(300, 200);
    w->resize(500, 200);
    // Command 0 closes the window. The deletion is only posted, and processEvents does not deliver
    // deferred deletes here, so they are sent explicitly before the pointer is checked.
    w->Command(0, 0);
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
    // Of the 500 pixels for two months side by side, half is stored as the width of one month. The
    // height is not shared and stays 200.
    EXPECT_EQ(s.xCalSize, 250);
    EXPECT_EQ(s.yCalSize, 200);
    EXPECT_EQ(s.xCalPosi, 300);
    EXPECT_EQ(s.yCalPosi, 200);
    EXPECT_EQ(s.Calendar, 0);
    EXPECT_TRUE(ctx.windows.calendar.isNull());

    // A stored size below the smallest one is raised.
    s.xCalSize = 100;
    s.yCalSize = 20;
    // The layout is still side by side, so the smallest size of 180 by 120 per month gives 360 by
    // 120. Both stored values are below it and both are raised.
    CalendarWindow small(ctx, nullptr, true);
    EXPECT_EQ(small.size(), QSize(360, 120));
}

TEST_F(CalendarFixture, FadesWhenTheMouseComesNear) {
    AppSettings& s = model.settings;
    s.CalDisp |= caldisp::MouseHide;
    s.LayerWindow |= 0x4;   // translucent: normal opacity 192, hidden 64
    CalendarWindow w(ctx, nullptr);
    w.move(100, 100);
    w.show();
    // Runs the event loop until the condition holds or the time is up, since the fade needs events
    // to advance. The condition is evaluated again at the end, so one that became true in the last
    // round still counts.
    const auto waitFor = [](const std::function<bool()>& done, int ms) {
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
        return done();
    };
    // Moves the real pointer and also sends the event. Both are needed: the event carries the
    // modifier keys and starts the fade, and the pointer's position decides how long the window
    // stays hidden.
    const auto moveTo = [&](QPoint global, Qt::KeyboardModifiers mods) {
        QCursor::setPos(global);
        const QPointF local = w.mapFromGlobal(QPointF(global));
        QMouseEvent e(QEvent::MouseMove, local, QPointF(global), Qt::NoButton, Qt::NoButton, mods);
        QApplication::sendEvent(&w, &e);
    };
    // Shift held: nothing happens.
    moveTo(QPoint(200, 180), Qt::ShiftModifier);
    EXPECT_EQ(w.Fade().hiddenCounter, 0);
    // Near the edge (within three frame widths) it stays too.
    moveTo(QPoint(101, 101), Qt::NoModifier);
    EXPECT_EQ(w.Fade().hiddenCounter, 0);
    // With the window at (100, 100) this point is 100 pixels in and 80 down, far from every edge,
    // so now the fade begins.
    moveTo(QPoint(200, 180), Qt::NoModifier);
    EXPECT_EQ(w.Fade().hiddenCounter, 3);
    EXPECT_TRUE(waitFor([&] { return w.Fade().running == FadeState::None; }, 2000));
    EXPECT_EQ(w.Fade().current, 64);
    // It stays hidden while the pointer is over it, and comes back once it left.
    EXPECT_FALSE(waitFor([&] { return w.Fade().hiddenCounter == 0; }, 2500));
    // No event is sent to the window this time; it has to notice by itself that the pointer has
    // gone.
    QCursor::setPos(900, 900);
    EXPECT_TRUE(waitFor([&] { return w.Fade().hiddenCounter == 0 && w.Fade().running == FadeState::None; }, 3000));
    EXPECT_EQ(w.Fade().current, 192);
}

// Raised from the tray or by a second start, a faded calendar comes back at
// once, though the pointer is still over it.
TEST_F(CalendarFixture, RaisedItComesBackFromTheFade) {
    model.settings.CalDisp |= caldisp::MouseHide;
    model.settings.LayerWindow |= 0x4;
    CalendarWindow w(ctx, nullptr);
    w.move(100, 100);
    w.show();
    QCursor::setPos(200, 180);
    QMouseEvent e(QEvent::MouseMove, w.mapFromGlobal(QPointF(200, 180)), QPointF(200, 180), Qt::NoButton,
                  Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
    ASSERT_EQ(w.Fade().hiddenCounter, 3);
    // No events are processed after this command, so the checks require the opacity to be restored
    // within the call itself and not by a fade back.
    w.Command(cmd::RaiseAll, 0);
    EXPECT_EQ(w.Fade().hiddenCounter, 0);
    EXPECT_EQ(w.Fade().running, FadeState::None);
    EXPECT_EQ(w.Fade().current, 192);
    // 192 / 255 is about 0.753; the tolerance allows for rounding of the stored opacity.
    EXPECT_NEAR(w.windowOpacity(), 192 / 255.0, 0.01);
}

// --- The settings page ---------------------------------------------------------

struct CalendarPageFixture : CalendarFixture {
    MainStandIn main{ctx};
    QWidget frame;
    SettingsSession session{ctx, &frame};

    void SetUp() override {
        // The base part comes first: the snapshot and the working copy of the file name below are
        // taken from the settings it has prepared.
        CalendarFixture::SetUp();
        ctx.mainWindow = &main;
        WireCalendar(ctx);
        session.snapshot = model.settings;
        session.copies.CalendarHolidayFile = model.settings.CalendarHolidayFile;
    }
    void TearDown() override {
        if (QWidget* c = ctx.windows.calendar) c->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Gives null when no calendar is open. It is asked anew for each check because a change of
    // layout replaces the window object.
    CalendarWindow* Calendar() { return dynamic_cast<CalendarWindow*>(ctx.windows.calendar.data()); }
};

TEST_F(CalendarPageFixture, ChangesReachTheOpenWindowAtOnce) {
    AppSettings& s = model.settings;
    std::unique_ptr<SettingsPage> page(MakeCalendarPage(session, &frame));
    // The controls carry their numbers as object names, which is how the test finds them.
    auto* show = page->findChild<QCheckBox*>(QStringLiteral("681"));
    auto* passThrough = page->findChild<QCheckBox*>(QStringLiteral("604"));
    ASSERT_TRUE(show && passThrough);
    // With no calendar open there is nothing to act on, so this box starts out disabled.
    EXPECT_FALSE(passThrough->isEnabled());
    show->setChecked(true);
    ASSERT_TRUE(Calendar());
    EXPECT_EQ(s.Calendar, 1);

    // 和暦表示 on a calendar showing another month brings it back to this month.
    Calendar()->Navigate(2);
    page->findChild<QCheckBox*>(QStringLiteral("686"))->setChecked(true);
    EXPECT_EQ(Calendar()->ShownMonth(), 5);
    EXPECT_EQ(Calendar()->Month(0).header, QStringLiteral(" 令和8年 5月 "));
    // With the Japanese display off, the header turns to English and the era no longer shows,
    // although its box is still checked.
    page->findChild<QCheckBox*>(QStringLiteral("685"))->setChecked(false);
    EXPECT_EQ(Calendar()->Month(0).header, QStringLiteral(" May-2026 "));

    page->findChild<QComboBox*>(QStringLiteral("691"))->setCurrentIndex(1);
    EXPECT_EQ(Calendar()->Month(0).labels[0], QStringLiteral("Mon"));
    page->findChild<QComboBox*>(QStringLiteral("693"))->setCurrentIndex(2);
    // The list index is one below the strip mode: entry 2, 六曜, is mode 3.
    EXPECT_EQ(StripMode(s.CalDisp), 3);

    // サイズ変更枠 is shown inverted and toggles through the window.
    auto* frameBox = page->findChild<QCheckBox*>(QStringLiteral("684"));
    EXPECT_TRUE(frameBox->isChecked());
    frameBox->setChecked(false);
    EXPECT_TRUE(s.CalDisp & caldisp::NoSizingFrame);

    // Two months stacked replace the window at once, with the size kept.
    QPointer<CalendarWindow> before = Calendar();
    page->findChild<QComboBox*>(QStringLiteral("692"))->setCurrentIndex(kCalendarStacked);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(before.isNull());
    ASSERT_TRUE(Calendar());
    EXPECT_EQ(Calendar()->LayoutType(), kCalendarStacked);
    // The size of one month, 210 by 180, is kept and doubled in height. The setting must still be
    // 1 although a window was closed on the way.
    EXPECT_EQ(Calendar()->size(), QSize(210, 360));
    EXPECT_EQ(s.Calendar, 1);

    // 半透明 enables 後ろのウインドを操作 while the calendar is shown.
    page->findChild<QCheckBox*>(QStringLiteral("603"))->setChecked(false);
    EXPECT_FALSE(passThrough->isEnabled());
    page->findChild<QCheckBox*>(QStringLiteral("603"))->setChecked(true);
    EXPECT_TRUE(passThrough->isEnabled());

    show->setChecked(false);
    EXPECT_FALSE(Calendar());
    EXPECT_EQ(s.Calendar, 0);
}

TEST_F(CalendarPageFixture, HolidayFileChoiceStaysInTheWorkingCopy) {
    // Strip mode 0 together with NoStripMeansNone is a second way of storing "no strip"; the list
    // has to show it as 無し as well.
    model.settings.CalDisp = WithStripMode(1, 0) | caldisp::NoStripMeansNone;
    auto* page = new CalendarPage(session, &frame);
    EXPECT_EQ(page->findChild<QComboBox*>(QStringLiteral("693"))->currentText(), QStringLiteral("無し"));
    EXPECT_EQ(page->FileLine(), QStringLiteral("MarvolinJapanCalendar.ini"));
    // The session keeps the full path, while the page shows just the file name. The model's own
    // setting stays untouched.
    page->SetHolidayFile(QStringLiteral("/tmp/holidays/other.ini"));
    EXPECT_EQ(session.copies.CalendarHolidayFile, QStringLiteral("/tmp/holidays/other.ini"));
    EXPECT_EQ(page->FileLine(), QStringLiteral("other.ini"));
    EXPECT_EQ(model.settings.CalendarHolidayFile, QStringLiteral("MarvolinJapanCalendar.ini"));
    page->ResetHolidayFile();
    EXPECT_EQ(session.copies.CalendarHolidayFile, QStringLiteral("MarvolinJapanCalendar.ini"));
    // A bare file name is looked up in the application directory, which SetUp has pointed at the
    // source tree's res folder.
    EXPECT_EQ(HolidayFilePath(session.copies.CalendarHolidayFile, ctx.appDir),
              QStringLiteral(MARVOLIN_SOURCE_DIR "/res/MarvolinJapanCalendar.ini"));
    // Deleted by hand while the session still exists. Left to its parent, the page would outlive
    // the session, since the frame is declared before it and so destroyed after it.
    delete page;
}
