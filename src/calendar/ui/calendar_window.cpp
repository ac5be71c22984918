/*
 * Draws a desktop month calendar and answers its menu, mouse, wheel and timers. The shown year and
 * month lead through Rebuild to the month data and then to the tips, and painting and tooltips
 * only read these results. A change of month passes through Navigated, which also starts the
 * countdown back to today. Numbered commands carry menu choices and settings changes into Command,
 * which changes the settings and refreshes what depends on them. Opacity is shared by the settings
 * and a fade state stepped by timers. A window made for grabbing skips placement, effects and
 * timers.
 */
#include "calendar/ui/calendar_window.h"

#include "app/ui/first_placement.h"
#include "app/ui/place_keeper.h"
#include "store/settings_store.h"

#include "alarm/alarm_entry.h"
#include "app/keep_on_monitor.h"
#include "app/ui/app_context.h"
#include "app/ui/clock_cursor.h"
#include "app/ui/dialog_helpers.h"
#include "calendar/era_table.h"
#include "calendar/holiday_file.h"
#include "calendar/lunar_date.h"
#include "calendar/ui/calendar_spin.h"
#include "platform/gui/window_effects.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCursor>
#include <QHelpEvent>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolTip>
#include <QWindow>

namespace {

// These are bits tested in LayerWindow and AnimateWindow, which are separate settings fields, so
// the equal value 0x4 in two of them does not clash.
constexpr std::int32_t kLayerCalendar = 0x4;     // LayerWindow: translucent calendar
constexpr std::int32_t kLayerSeeThrough = 0x10000;
constexpr std::int32_t kAnimateCalendar = 0x4;   // AnimateWindow: the calendar slides in and out
// Counted down by the window's own second timer: 330 seconds are five and a half minutes without a
// change of month. The 15 of the spin buttons is counted by command 2101 instead.
constexpr int kReturnSeconds = 330;
constexpr int kSpinSeconds = 15;

// Masking keeps each component within 0 to 255, the range QColor accepts. The index is not checked
// here, so callers must pass one of the colour indices of the settings.
QColor ColorOf(const AppSettings& s, int index) {
    const SettingsColor& c = s.Colors[static_cast<std::size_t>(index)];
    return QColor(c.r & 0xFF, c.g & 0xFF, c.b & 0xFF);
}

// Any type other than Sunday or Saturday falls back to the ordinary text colour. MarkColorIndex
// makes the same split for the mark background, so a new day type needs a branch in both.
int TextColorIndex(DayType t) {
    return t == DayType::Sunday ? CalTextSunColor : t == DayType::Saturday ? CalTextSatColor : CalTextColor;
}
int MarkColorIndex(DayType t) {
    return t == DayType::Sunday ? CalMarkSunBkColor : t == DayType::Saturday ? CalMarkSatBkColor : CalMarkBkColor;
}

// Counts whole days and ignores the time of day, so two dates compare correctly across month and
// year ends.
std::int64_t DayNumber(const civil::SystemTime& t) { return civil::DaysFromCivil(t.wYear, t.wMonth, t.wDay); }

// The alarms of the table that ring within [first, end) minutes of the
// computer's wall clock: an alarm set in a world-clock zone rings at its
// zone's time, moved to the computer's by the zone's offset and the bias.
std::vector<CalendarAlarm> CollectAlarms(const Model& m, std::int64_t first, std::int64_t end) {
    // Disabled entries and those whose Next is 0 have no ring to show and are passed over.
    std::vector<CalendarAlarm> out;
    const auto& zones = m.zones.entries;
    for (const AlarmEntry& e : m.alarms.table.entries) {
        if (!(e.ON & AlarmOnEnabled) || e.Next == 0) continue;
        // Zone counts from 1 in the zone list. Zero, a negative number or one past the end of the
        // list means the computer's own time, with no shift.
        const bool zoned = e.Zone >= 1 && e.Zone <= static_cast<int>(zones.size());
        // Worked in minutes: a zone offset of 60 and a computer bias of -540 give a shift of -480,
        // so an alarm at 8:00 in that zone lands at 16:00 on the computer's clock.
        const std::int64_t shift =
            zoned ? zones[static_cast<std::size_t>(e.Zone - 1)].currentOffset + m.systemZones.ComputerBias : 0;
        const std::int64_t local = e.Next - shift;
        // The range is tested after the shift, since the shift can carry an alarm over midnight
        // into another day or out of the shown cells altogether.
        if (local < first || local >= end) continue;
        out.push_back({local, zoned, e.MES});
    }
    KeepAlarmsInRange(out, first, end);
    return out;
}

}  // namespace

// The layout type is clamped to 0 to 2 and held constant for the life of the window, so a changed
// CalendarType shows only in a newly opened one.
CalendarWindow::CalendarWindow(AppContext& ctx, QWidget* owner, bool grabbing)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint), ctx_(ctx), grabbing_(grabbing),
      type_(std::clamp<int>(ctx.model.settings.CalendarType, 0, 2)) {
    AppSettings& s = ctx_.model.settings;
    setObjectName(QStringLiteral("CalendarWindow"));
    setWindowTitle(QStringLiteral("%1 %2 %3").arg(QStringLiteral("マルボリン"), QStringLiteral("-"), QStringLiteral("カレンダー")));
    setWindowIcon(ProgramIcon());
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Qt no longer clears the window before a paint event, so paintEvent must cover the whole
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, moves would arrive only while a button is held, and neither the spin
    // buttons nor the mouse-approach fade would react to a passing pointer.
    setMouseTracking(true);
    setAttribute(Qt::WA_AlwaysShowToolTips);  // the day tips show whichever window is active
    setCursor(ClockCursor());
    if (!grabbing_ && (s.LayerWindow & kLayerSeeThrough)) WindowEffects::PrepareTranslucentWindow(this);

    yearSpin_ = new CalendarSpin(this);
    monthSpin_ = new CalendarSpin(this);
    yearSpin_->setObjectName(QStringLiteral("yearSpin"));
    monthSpin_->setObjectName(QStringLiteral("monthSpin"));
    // The position is changed first, because Navigated rebuilds the months from it. Each click
    // also restarts the 15 counts, so the buttons stay while they are in use.
    yearSpin_->stepped = [this](int step) {
        SetYearPosition(year_, month_, year_ + step);
        spinCountdown_ = kSpinSeconds;
        Navigated();
    };
    monthSpin_->stepped = [this](int step) {
        SetMonthPosition(year_, month_, month_ + step);
        spinCountdown_ = kSpinSeconds;
        Navigated();
    };
    yearSpin_->hide();
    monthSpin_->hide();

    ShowToday();
    MakeFonts();

    const QSize month = MonthSizeOf(s.xCalSize, s.yCalSize);
    setMinimumSize(CalendarMinimumSize(type_));
    resize(CalendarWindowSize(type_, month));
    QPoint at(s.xCalPosi, s.yCalPosi);
    // The screen is chosen by the centre of the stored rectangle. If that lies on no screen, for
    // instance after a monitor was removed, the primary screen is used.
    if (!grabbing_) {
        QScreen* screen = QGuiApplication::screenAt(QRect(at, size()).center());
        if (!screen) screen = QGuiApplication::primaryScreen();
        if (screen) at = PlaceCalendarWindow(at, type_, month, screen->geometry());
    }
    move(at);
    // A grabbing window stops here: it is never registered in the context, stores no place and
    // gets no effects.
    if (grabbing_) return;
    KeepOnScreen();
    PlaceUnplacedWindow(ctx_, unplaced::Calendar, this);
    new PlaceKeeper(this, [this] { StoreGeometry(); }, [this] {
        if (ctx_.store) SaveWindowPlaces(*ctx_.store, ctx_.model.settings);
    });
    ApplyStyle(false);
    ApplyTranslucency();
    // The fade starts from the opacity just applied, so the first fade-out does not jump.
    fade_.current = NormalOpacity();
    // Passing this window as the context object ends these connections when it is destroyed. They
    // cover the screens present now.
    for (QScreen* sc : QGuiApplication::screens())
        connect(sc, &QScreen::geometryChanged, this, [this] { KeepOnScreen(); });
    connect(qApp, &QGuiApplication::screenRemoved, this, [this] { KeepOnScreen(); });
    ctx_.windows.calendar = this;
}

// Covers a window destroyed without going through closeEvent. A normal close has already stored
// the place and set closed_, as has a close that asked not to store it.
CalendarWindow::~CalendarWindow() {
    if (!grabbing_ && !closed_) StoreGeometry();
}

// The opacity to which fades return, from 0 to 255. The stored level counts only while the
// translucent calendar bit is set; otherwise the window is fully opaque.
int CalendarWindow::NormalOpacity() const {
    const AppSettings& s = ctx_.model.settings;
    return (s.LayerWindow & kLayerCalendar) ? (s.LayerLevels[LayerWindowLevelCalender] & 0xFF) : 255;
}

// --- Building the months -------------------------------------------------------

void CalendarWindow::ShowToday() {
    // Uses the model's clock and not the system time, so the calendar agrees with the day that
    // painting and the tips treat as today. Year and month are clamped before they reach the month
    // builder.
    const civil::SystemTime& today = ctx_.model.clock.ClockTime;
    year_ = std::clamp(today.wYear, kCalendarFirstYear, kCalendarLastYear);
    month_ = std::clamp(today.wMonth, 1, 12);
    day_ = today.wDay;
    Rebuild();
}

void CalendarWindow::Rebuild() {
    const AppSettings& s = ctx_.model.settings;
    const int fiscal = FiscalStartMonth(s.ClockOption);
    // Working copies: year_ and month_ must keep naming the first shown month while the loop moves
    // on to the second.
    int y = year_, m = month_;
    for (int i = 0; i < Months(); ++i) {
        if (i == 1) {
            // The second month follows the first, December rolling into January.
            if (++m > 12) {
                m = 1;
                ++y;
            }
        }
        months_[static_cast<std::size_t>(i)] =
            BuildCalendarMonth(y, m, day_, s.WeekFrist, s.CalDisp, ctx_.model.holidays, fiscal);
    }
    // The tips are derived from the months just built, so they have to follow them. Command 752
    // calls this step alone to refresh the tips without rebuilding the months.
    RebuildTips();
}

void CalendarWindow::RebuildTips() {
    const AppSettings& s = ctx_.model.settings;
    const CalendarMonth& last = months_[static_cast<std::size_t>(Months() - 1)];
    // Day numbers times 1440 give minutes, the unit of the alarm times. The span runs from the
    // first cell of the first month to just past the last cell of the last one, so one collection
    // of alarms serves both months.
    const std::int64_t first = months_[0].firstDayNumber * 1440;
    const std::int64_t end = (last.firstDayNumber + kCalendarCells) * 1440;
    const std::vector<CalendarAlarm> alarms = CollectAlarms(ctx_.model, first, end);
    TipOptions o;
    o.calDisp = s.CalDisp;
    o.fiscalStartMonth = FiscalStartMonth(s.ClockOption);
    o.use24h = s.Digital == 4;
    for (int i = 0; i < Months(); ++i)
        tips_[static_cast<std::size_t>(i)] =
            BuildMonthTips(months_[static_cast<std::size_t>(i)], day_, alarms, ctx_.model.holidays, o);
}

// Each change of month restarts the full countdown, so the return to today is measured from the
// last change and not from the first.
void CalendarWindow::Navigated() {
    returnCountdown_ = kReturnSeconds;
    Rebuild();
    MakeFonts();
    SyncSecondTimer();
    update();
}

void CalendarWindow::Navigate(int months) {
    ShiftMonth(year_, month_, months);
    Navigated();
}

void CalendarWindow::MakeFonts() {
    const AppSettings& s = ctx_.model.settings;
    // A size outside 8 to 100 is replaced by 12 and not moved to the nearest limit. The header
    // font is a third larger in whole numbers: 12 gives 16, and 13 gives 17.
    const int size = (s.ClaFontSize >= 8 && s.ClaFontSize <= 100) ? s.ClaFontSize : 12;
    const int weight = (s.CalDisp & caldisp::Bold) ? 700 : 400;
    const bool italic = s.CalDisp & caldisp::Italic, underline = s.CalDisp & caldisp::Underline;
    cellFont_ = DeriveFont(font(), size, weight, italic, underline, s.FontCalName);
    headerFont_ = DeriveFont(font(), size * 4 / 3, weight, italic, underline, s.FontCalName);
}

// --- Window style --------------------------------------------------------------

void CalendarWindow::ApplyStyle(bool show) {
    if (grabbing_) return;
    const AppSettings& s = ctx_.model.settings;
    // Read before the flag is touched, because changing a window flag in Qt hides the window. The
    // saved value lets the style call below bring a visible window back.
    const bool visible = isVisible();
    const bool top = s.CalDisp & caldisp::Topmost;
    // Compared first, so that an unchanged topmost setting does not hide and show the window for
    // nothing.
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) != top) setWindowFlag(Qt::WindowStaysOnTopHint, top);
    WindowEffects::ApplyToolWindowStyle(this, !(s.CalDisp & caldisp::NoSizingFrame), s.CalDisp & caldisp::TaskbarButton,
                                        s.LayerWindow & kLayerCalendar, s.LayerLevels[LayerWindowLevelCalender] & 0xFF,
                                        show || visible);
    setMinimumSize(CalendarMinimumSize(type_));
}

void CalendarWindow::ApplyTranslucency() {
    if (grabbing_) return;
    const AppSettings& s = ctx_.model.settings;
    WindowEffects::ApplyWindowTranslucency(this, static_cast<std::uint32_t>(s.LayerWindow), WindowEffects::kCalendarBits,
                                           s.LayerLevels[LayerWindowLevelCalender] & 0xFF, ColorOf(s, CalBackColor));
}

// Also called when a screen is removed or changes its geometry. With the centre on no screen, the
// primary screen takes the window; with no screen at all, it stays where it is.
void CalendarWindow::KeepOnScreen() {
    QScreen* sc = QGuiApplication::screenAt(geometry().center());
    if (!sc) sc = QGuiApplication::primaryScreen();
    if (!sc) return;
    const QPoint to = KeepOnMonitor(geometry(), sc->geometry());
    if (to != pos()) move(to);
}

// --- Commands ------------------------------------------------------------------

void CalendarWindow::Command(int id, qint64 param) {
    AppSettings& s = ctx_.model.settings;
    switch (id) {
    case 0:
        // Setting closed_ beforehand makes both closeEvent and the destructor leave the stored
        // place alone.
        if (param == 1) closed_ = true;   // closed without storing the place
        close();
        break;
    case 6: PostCommand(ctx_.mainWindow, cmd::AlarmDialog); break;
    case 102: s.CalDisp ^= caldisp::MouseHide; break;
    case cmd::RaiseAll:
        // Raised from the tray or by a second start: back from the
        // mouse-approach fade at once.
        if (EndFade(fade_, NormalOpacity())) {
            fadeOut_.stop();
            fadeIn_.stop();
            ApplyTranslucency();
            SyncSecondTimer();
        }
        break;
    case 129:
    case 130:
    case 131:
        // Ids 129 to 131 become strip modes 1 to 3: 130 gives 2, the alarm bars, and 131 gives 3,
        // the rokuyō marks that PaintMonth draws.
        s.CalDisp = WithStripMode(s.CalDisp, id - 128);
        update();
        break;
    case 605:
        s.CalDisp ^= caldisp::TaskbarButton;
        ApplyStyle(false);
        break;
    case 651:
        // Switches the countdown off before the timer is synchronised, so the second timer can
        // stop unless a fade still needs it.
        returnCountdown_ = -1;
        ShowToday();
        SyncSecondTimer();
        update();
        break;
    case 684:
        s.CalDisp ^= caldisp::NoSizingFrame;
        ApplyStyle(false);
        break;
    case 752:
        RebuildTips();
        update();
        break;
    case 2101:
        // Takes one count per command. The test for more than 0 keeps the count from going
        // negative while the buttons are hidden.
        if (spinCountdown_ > 0 && --spinCountdown_ == 0) {
            yearSpin_->hide();
            monthSpin_->hide();
        }
        break;
    case 2102:
        ApplyTranslucency();
        update();
        break;
    case 2103:
        LoadHolidayFile(HolidayFilePath(s.CalendarHolidayFile, ctx_.appDir), ctx_.model.holidays);
        // The holiday data has just been replaced, so the months must be rebuilt. Going through
        // command 651 does this and also returns the view to today.
        Command(651, 0);
        break;
    case 2104:
        ApplyStyle(false);
        // Drops any fade under way, including its hidden counter, and then starts again from the
        // opacity the new settings ask for.
        fade_ = {};
        fadeIn_.stop();
        fadeOut_.stop();
        fade_.current = NormalOpacity();
        ApplyTranslucency();
        SyncSecondTimer();
        break;
    case 2106:
        MakeFonts();
        update();
        break;
    default: break;
    }
}

// --- Geometry ------------------------------------------------------------------

QRect CalendarWindow::CellRect(int index, int cell) const {
    // The layout is computed from the month's own origin, and the shift by the area's corner turns
    // it into window coordinates. PaintMonth uses the same layout under a translated painter, so
    // tooltips match what is drawn.
    const QRect area = MonthArea(type_, index, size());
    return LayoutCalendarMonth(area.width(), area.height()).cells[static_cast<std::size_t>(cell)].translated(area.topLeft());
}

QRect CalendarWindow::HeaderRect(int index) const {
    const QRect area = MonthArea(type_, index, size());
    return LayoutCalendarMonth(area.width(), area.height()).header.translated(area.topLeft());
}

void CalendarWindow::PlaceSpins() {
    const CalendarMonthLayout l = LayoutCalendarMonth(MonthArea(type_, 0, size()).width(), MonthArea(type_, 0, size()).height());
    yearSpin_->setGeometry(l.yearSpin);
    monthSpin_->setGeometry(l.monthSpin);
}

void CalendarWindow::resizeEvent(QResizeEvent* e) {
    PlaceSpins();
    QWidget::resizeEvent(e);
}

// Asks whether the button was hidden explicitly, so the answer does not depend on the calendar
// window itself being on screen.
bool CalendarWindow::SpinsVisible() const { return !yearSpin_->isHidden(); }

void CalendarWindow::ShowSpins() {
    // Every mouse move refills the count, but the buttons are placed and raised only when they
    // were hidden.
    spinCountdown_ = kSpinSeconds;
    if (yearSpin_->isHidden()) {
        PlaceSpins();
        yearSpin_->show();
        monthSpin_->show();
        yearSpin_->raise();
        monthSpin_->raise();
    }
}

void CalendarWindow::StoreGeometry() {
    AppSettings& s = ctx_.model.settings;
    // Stores the size of one month and not of the whole window, so the same values can size a
    // one-month or two-month layout at the next opening.
    const QSize month = StoredMonthSize(type_, size());
    s.xCalPosi = static_cast<std::int16_t>(pos().x());
    s.yCalPosi = static_cast<std::int16_t>(pos().y());
    s.xCalSize = static_cast<std::int16_t>(month.width());
    s.yCalSize = static_cast<std::int16_t>(month.height());
}

// --- Tooltips ------------------------------------------------------------------

CalendarWindow::Tip CalendarWindow::TipAt(QPoint pos) const {
    const std::int64_t today = DayNumber(ctx_.model.clock.ClockTime);
    for (int i = 0; i < Months(); ++i) {
        const CalendarMonth& m = months_[static_cast<std::size_t>(i)];
        const QRect header = HeaderRect(i);
        if (header.contains(pos)) {
            return {HeaderTipTitle(m.year, m.month), tips_[static_cast<std::size_t>(i)].header,
                    civil::DaysFromCivil(m.year, m.month, 1) < today, header};
        }
        // Only cells that hold a day of the month are tried. Blank cells and the weekday labels
        // fall through to the general tip at the end.
        for (int c = m.offset; c < m.offset + m.days; ++c) {
            const QRect r = CellRect(i, c);
            if (!r.contains(pos)) continue;
            const CalendarDay& d = m.cells[static_cast<std::size_t>(c)];
            // firstDayNumber belongs to cell 0, so adding the cell index gives the day's number.
            // The flag is set for days before today; for a header the first of the month is
            // compared.
            return {DayTipTitle(d, today), tips_[static_cast<std::size_t>(i)].text[static_cast<std::size_t>(c)],
                    m.firstDayNumber + c < today, r};
        }
    }
    return {QString(), QStringLiteral("マルボリン - Calendar"), false, rect()};
}

bool CalendarWindow::event(QEvent* e) {
    if (e->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(e);
        const Tip tip = TipAt(help->pos());
        QString html = QStringLiteral("<p style='white-space:pre'>");
        if (!tip.title.isEmpty())
            html += QStringLiteral("<b>%1 %2</b><br>").arg(tip.warning ? QStringLiteral("⚠") : QStringLiteral("ℹ"),
                                                             tip.title.toHtmlEscaped());
        // The text is escaped before line breaks become tags; the other way round, the tags would
        // be shown as text.
        html += tip.text.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>")) + QStringLiteral("</p>");
        // Qt hides the tip once the pointer leaves this rectangle, so moving to the next day asks
        // for a new tip.
        QToolTip::showText(help->globalPos(), html, this, tip.area);
        return true;
    }
    return QWidget::event(e);
}

// --- Painting ------------------------------------------------------------------

void CalendarWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const AppSettings& s = ctx_.model.settings;
    WindowEffects::PaintKeyedBackground(p, this, rect(), ColorOf(s, CalBackColor));
    for (int i = 0; i < Months(); ++i) PaintMonth(p, i);
}

void CalendarWindow::PaintMonth(QPainter& p, int index) const {
    const AppSettings& s = ctx_.model.settings;
    const CalendarMonth& m = months_[static_cast<std::size_t>(index)];
    const MonthTips& tips = tips_[static_cast<std::size_t>(index)];
    const QRect area = MonthArea(type_, index, size());
    const CalendarMonthLayout l = LayoutCalendarMonth(area.width(), area.height());
    const QColor back = ColorOf(s, CalBackColor);
    p.save();
    p.translate(area.topLeft());

    p.fillRect(l.header, ColorOf(s, CalBack2Color));
    p.setFont(headerFont_);
    p.setPen(ColorOf(s, CalText2Color));
    p.drawText(l.header, Qt::AlignCenter, m.header);

    p.setFont(cellFont_);
    for (int c = 0; c < 7; ++c) {
        // Turns a column into a weekday: with a first weekday of 1, column 0 is 1 and column 6
        // wraps to 0.
        const int weekday = (c + s.WeekFrist) % 7;
        p.setPen(ColorOf(s, TextColorIndex(DayTypeOf(weekday, 0))));
        p.drawText(l.labels[static_cast<std::size_t>(c)], Qt::AlignCenter, m.labels[static_cast<std::size_t>(c)]);
    }

    const int strip = StripMode(s.CalDisp);
    const civil::SystemTime& now = ctx_.model.clock.ClockTime;
    for (int c = m.offset; c < m.offset + m.days; ++c) {
        const auto cell = static_cast<std::size_t>(c);
        const CalendarDay& d = m.cells[cell];
        const DayType type = DayTypeOf(d.wDayOfWeek, d.holidayMark);
        const QColor text = ColorOf(s, TextColorIndex(type));
        const QColor mark = ColorOf(s, MarkColorIndex(type));
        QRect r = l.cells[cell];
        if (strip == 2 || strip == 3) {
            const int w = StripWidth(r.width());
            const QRect band(r.x(), r.y(), w, r.height());
            p.fillRect(band, mark);
            if (strip == 2) {
                // One bar per alarm, from the bottom up, as many as fit.
                for (int k = 0; k < tips.alarmCount[cell]; ++k) {
                    // Bars are 3 pixels high with a gap of 1. In a band 20 high starting at 0,
                    // they begin at 17, 13, 9, 5 and 1, and the next, at -3, ends the loop.
                    const int y = band.bottom() - 2 - 4 * k;
                    if (y < band.top()) break;
                    p.fillRect(QRect(band.x() + 1, y, std::max(band.width() - 2, 1), 3), text);
                }
            } else {
                civil::SystemTime date;
                date.wYear = d.wYear;
                date.wMonth = d.wMonth;
                date.wDay = d.wDay;
                const int rokuyo = LunarDate(date);
                // The last third takes the rounding remainder: a height of 20 is split into 6, 6
                // and 8, so the three parts fill the band.
                const int third = band.height() / 3;
                const QRect top(band.x(), band.y(), band.width(), third);
                const QRect middle(band.x(), band.y() + third, band.width(), third);
                const QRect bottom(band.x(), band.y() + 2 * third, band.width(), band.height() - 2 * third);
                if (rokuyo == 0) {          // 大安
                    p.fillRect(top, text);
                } else if (rokuyo == 3) {   // 友引
                    p.setPen(text);
                    // Qt draws a rectangle's outline one pixel beyond its width and height, so
                    // both are reduced by one to stay inside the band.
                    p.drawRect(middle.adjusted(0, 0, -1, -1));
                } else if (rokuyo == 5) {   // 仏滅
                    p.setPen(text);
                    p.drawLine(bottom.topLeft(), bottom.bottomRight());
                    p.drawLine(bottom.bottomLeft(), bottom.topRight());
                }
            }
            // The rest of the cell begins beside the strip, so today's fill does not cover the
            // marks and the number is centred in the space left.
            r.setLeft(band.right() + 1);
        }
        const bool today = d.wYear == now.wYear && d.wMonth == now.wMonth && d.wDay == now.wDay;
        if (today) p.fillRect(r, mark);
        else WindowEffects::PaintKeyedBackground(p, this, r, back);
        p.setPen(text);
        p.drawText(r, Qt::AlignCenter, QString::number(d.wDay));
    }
    p.restore();
}

// --- Mouse and timers ----------------------------------------------------------

// A press with the left button moves the window as its caption would. The
// move starts once the pointer has left the press point, so that a double
// click still reaches the window.
void CalendarWindow::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) {
        dragFrom_ = e->globalPosition().toPoint();
        dragArmed_ = true;
        return;
    }
    QWidget::mousePressEvent(e);
}

void CalendarWindow::mouseReleaseEvent(QMouseEvent* e) {
    dragArmed_ = false;
    QWidget::mouseReleaseEvent(e);
}

void CalendarWindow::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) {
        Command(651, 0);
        return;
    }
    QWidget::mouseDoubleClickEvent(e);
}

void CalendarWindow::mouseMoveEvent(QMouseEvent* e) {
    ShowSpins();
    if (dragArmed_ && (e->buttons() & Qt::LeftButton) &&
        (e->globalPosition().toPoint() - dragFrom_).manhattanLength() >= QApplication::startDragDistance()) {
        // Disarmed before the system takes over the move, since the release that would otherwise
        // do it may not reach this window.
        dragArmed_ = false;
        if (windowHandle() && !grabbing_) windowHandle()->startSystemMove();
        return;
    }
    const AppSettings& s = ctx_.model.settings;
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    if ((s.CalDisp & caldisp::MouseHide) && !shift && fade_.hiddenCounter == 0 && !grabbing_) {
        const int frame = std::max(style()->pixelMetric(QStyle::PM_DefaultFrameWidth), 1);
        // The trigger area is smaller than the window by three frame widths on each side, while
        // LeaveCheck tests the full frame. The difference stops a pointer resting on the edge from
        // hiding and showing the window in turn.
        const QRect shrunk = frameGeometry().adjusted(3 * frame, 3 * frame, -3 * frame, -3 * frame);
        if (shrunk.contains(QCursor::pos())) {
            BeginFadeOut(fade_, NormalOpacity(), s.LayerLevels[LayerWindowLevelMouseCalHide] & 0xFF);
            // Also blocks a second fade-out, since the condition above needs 0. Two ticks of the
            // second timer bring it down to 1, where LeaveCheck starts looking at the pointer.
            fade_.hiddenCounter = 3;
            WindowEffects::SetInputRegion(this, QRegion());
            WindowEffects::ApplyOpacity(this, fade_.current);
            fadeIn_.stop();
            fadeOut_.start(50, this);
            SyncSecondTimer();
        }
    }
    QWidget::mouseMoveEvent(e);
}

void CalendarWindow::wheelEvent(QWheelEvent* e) {
    const int delta = e->angleDelta().y();
    // A purely horizontal wheel movement has no vertical part and changes nothing. Otherwise each
    // event is one step whatever its size, upwards to earlier months.
    if (delta == 0) return;
    const int step = (e->modifiers() & Qt::ControlModifier) ? 12 : 1;
    Navigate(delta > 0 ? -step : step);
}

void CalendarWindow::SyncSecondTimer() {
    if (grabbing_) return;
    const bool needed = returnCountdown_ >= 0 || fade_.hiddenCounter != 0;
    // A running timer is not started again, so frequent wheel steps do not keep postponing its
    // next tick.
    if (needed && !secondTimer_.isActive()) secondTimer_.start(1000, this);
    else if (!needed) secondTimer_.stop();
}

void CalendarWindow::LeaveCheck() {
    const AppSettings& s = ctx_.model.settings;
    if (fade_.hiddenCounter == 0) return;
    // Asks for the present state of the keyboard, as this runs from a timer and has no input event
    // to read it from.
    const bool shift = QApplication::queryKeyboardModifiers() & Qt::ShiftModifier;
    if (fade_.hiddenCounter > 1) --fade_.hiddenCounter;
    // Shift cuts the waiting short and brings the window back even with the pointer still inside.
    if (shift) fade_.hiddenCounter = 1;
    if (fade_.hiddenCounter != 1) return;
    // With the option turned off while hidden, the window comes back too.
    const bool inside = frameGeometry().contains(QCursor::pos());
    if ((s.CalDisp & caldisp::MouseHide) && inside && !shift) return;
    BeginFadeIn(fade_, NormalOpacity(), s.LayerLevels[LayerWindowLevelMouseCalHide] & 0xFF);
    fade_.current = s.LayerLevels[LayerWindowLevelMouseCalHide] & 0xFF;
    fadeOut_.stop();
    fadeIn_.start(50, this);
}

void CalendarWindow::timerEvent(QTimerEvent* e) {
    if (e->timerId() == secondTimer_.timerId()) {
        const AppSettings& s = ctx_.model.settings;
        if (returnCountdown_ >= 0 && (s.CalDisp & caldisp::ReturnToToday)) {
            // The return happens on the tick that finds 0. Command 651 then sets the countdown to
            // -1, so it is not repeated.
            if (returnCountdown_ == 0) Command(651, 0);
            else --returnCountdown_;
        }
        LeaveCheck();
        SyncSecondTimer();
        return;
    }
    if (e->timerId() == fadeOut_.timerId() || e->timerId() == fadeIn_.timerId()) {
        const bool in = e->timerId() == fadeIn_.timerId();
        // On the last tick of a fade-out the code goes on to apply the final opacity. A finished
        // fade-in instead restores the full translucency settings.
        if (!FadeTick(fade_)) {
            (in ? fadeIn_ : fadeOut_).stop();
            if (in) {
                ApplyTranslucency();   // click-through and opacity as the settings say
                return;
            }
        }
        WindowEffects::ApplyOpacity(this, fade_.current);
        return;
    }
    QWidget::timerEvent(e);
}

// --- Menu ----------------------------------------------------------------------

QMenu* CalendarWindow::BuildMenu() {
    const AppSettings& s = ctx_.model.settings;
    const bool modal = ctx_.model.run.modalDialogOpen;
    auto* menu = new QMenu;
    menu->setObjectName(QStringLiteral("CalMenu"));
    menu->addAction(QStringLiteral("今月を表示(&G)"), this, [this] { Command(651, 0); });
    menu->addSeparator();
    menu->addAction(QStringLiteral("アラーム(&A)..."), this, [this] { Command(6, 0); })->setEnabled(!modal);
    QMenu* strip = menu->addMenu(QStringLiteral("情報表示"));
    strip->setEnabled(!modal);
    auto* group = new QActionGroup(strip);
    const int choice = StripChoice(s.CalDisp);
    const char16_t* const names[3] = {u"無し", u"アラーム", u"六曜"};
    for (int i = 0; i < 3; ++i) {
        QAction* a = strip->addAction(QString::fromUtf16(names[i]), this, [this, i] { Command(129 + i, 0); });
        a->setCheckable(true);
        a->setChecked(choice == i + 1);
        group->addAction(a);
    }
    menu->addSeparator();
    QAction* hide = menu->addAction(QStringLiteral("マウスを近づけると消す(&H)"), this, [this] { Command(102, 0); });
    hide->setCheckable(true);
    hide->setChecked(s.CalDisp & caldisp::MouseHide);
    QAction* frame = menu->addAction(QStringLiteral("サイズ変更枠(&S)"), this, [this] { Command(684, 0); });
    frame->setCheckable(true);
    frame->setChecked(!(s.CalDisp & caldisp::NoSizingFrame));
    menu->addSeparator();
    menu->addAction(QStringLiteral("カレンダーを閉じる(&X)"), this, [this] { Command(0, 0); });
    return menu;
}

void CalendarWindow::contextMenuEvent(QContextMenuEvent* e) {
    QMenu* menu = BuildMenu();
    // popup returns at once while the menu stays open, so the menu cannot be deleted here and
    // deletes itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(e->globalPos());
}

// --- Show and close ------------------------------------------------------------

void CalendarWindow::showEvent(QShowEvent* e) {
    const AppSettings& s = ctx_.model.settings;
    if (!shown_ && !grabbing_ && (s.AnimateWindow & kAnimateCalendar) && s.AnimateWindowTime > 0) {
        // Set before the animation starts, so that a further show event does not begin a second
        // slide. Later shows of the same window appear without one.
        shown_ = true;
        WindowEffects::AnimateShow(this, WindowEffects::Animation::SlideDown, s.AnimateWindowTime);
    }
    shown_ = true;
    QWidget::showEvent(e);
}

void CalendarWindow::closeEvent(QCloseEvent* e) {
    // The second pass after the slide, and a grabbing window, go straight to the base class. The
    // settings and the stored place were dealt with in the first pass or must not be touched.
    if (grabbing_ || hiding_) {
        QWidget::closeEvent(e);
        return;
    }
    if (!closed_) StoreGeometry();
    closed_ = true;
    secondTimer_.stop();
    fadeIn_.stop();
    fadeOut_.stop();
    ctx_.model.settings.Calendar = 0;
    // Cleared only if the entry still names this window, so that another calendar registered there
    // is not lost.
    if (ctx_.windows.calendar == this) ctx_.windows.calendar = nullptr;
    const AppSettings& s = ctx_.model.settings;
    if ((s.AnimateWindow & kAnimateCalendar) && s.AnimateWindowTime > 0 && isVisible()) {
        // Slides away first; the close itself follows when the slide is over.
        hiding_ = true;
        e->ignore();
        WindowEffects::AnimateHide(this, WindowEffects::Animation::SlideUp, s.AnimateWindowTime);
        // The 20 milliseconds let the slide end first. This close finds hiding_ set and goes
        // through, and the call is dropped if the window is destroyed before then.
        QTimer::singleShot(s.AnimateWindowTime + 20, this, [this] { close(); });
        return;
    }
    QWidget::closeEvent(e);
}
