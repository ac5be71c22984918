// The alarm dialog's date page: when the alarm rings. Schedule type, the
// date (century, year, month code, day, weekday rule) with a calendar
// pop-up, the weekdays, the time, the target of a relative alarm and the
// frequency of a random one.
#include "alarm/alarm_date_fields.h"
#include "alarm/alarm_holiday_rule.h"
#include "alarm/alarm_tree_item.h"
#include "alarm/ui/alarm_dialog.h"
#include "alarm/ui/alarm_dialog_icons.h"
#include "alarm/ui/alarm_page.h"
#include "app/ui/app_context.h"
#include "app/ui/dialog_helpers.h"
#include "calendar/mark_days.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QStringListModel>
#include <QTextCharFormat>
#include <QToolButton>
#include <QVBoxLayout>
#include <array>

namespace {

const QColor kSaturdayBlue(0, 0, 0xC0);
const QColor kHolidayRed(0xD0, 0, 0);

// The position of each text is the value stored in the alarm's Type: Load selects item e.Type and
// the type handler stores the item chosen. Reordering or inserting a text changes what existing
// alarms mean. The same holds for the rule and unit tables below.
const char* const kTypes[] = {"日付指定", "曜日指定", "毎日", "相対指定", "ランダム"};
const char* const kWeekdayRules[] = {"曜日に関係しない", "土・日のときは月曜日", "土・日のときは金曜日",
                                     "日曜のときは月曜日", "日曜のときは土曜日"};
// The index is also the bit number given to WeekBit, with Sunday as 0, so Monday to Friday are
// bits 1 to 5.
const char* const kWeekdays[] = {"日", "月", "火", "水", "木", "金", "土"};
const char* const kRelUnits[] = {"年前", "月前", "週間前", "日前", "時間前", "分前"};
const char* const kRandomUnits[] = {"年", "月", "週間", "日", "時間"};
// 月〜金 of the weekday bits.
constexpr std::int16_t kWorkdayWeek = WeekBit(1) | WeekBit(2) | WeekBit(3) | WeekBit(4) | WeekBit(5);

QComboBox* List(QWidget* parent, const char* name, const QStringList& items) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->addItems(items);
    c->setMaxVisibleItems(16);
    return c;
}

// N is deduced from the table itself, so a list has exactly as many items as its table has texts.
template <std::size_t N>
QStringList Items(const char* const (&texts)[N]) {
    QStringList out;
    for (const char* t : texts) out << QString::fromUtf8(t);
    return out;
}

// A number field that only its arrows change.
QSpinBox* Spin(QWidget* parent, const char* name, int low, int high) {
    auto* s = new QSpinBox(parent);
    s->setObjectName(QLatin1String(name));
    s->setRange(low, high);
    ArrowsOnly(s);
    return s;
}

// An item outside the list selects nothing (-1) instead of a wrong entry. Read skips a list
// without a selection, so a stored value the list cannot show is left as it was.
void Select(QComboBox* c, int item) { c->setCurrentIndex(item >= 0 && item < c->count() ? item : -1); }

// The page keeps no copy of the alarm: the dialog's current entry is the only state, the controls
// just mirror it. Load goes from entry to controls, Read back. A user's change is written to the
// entry first, then command 155 lets the dialog refresh, and ShowControls follows where the type
// or year may have changed which controls apply.
class DatePage : public AlarmPage {
public:
    DatePage(AlarmDialog& dialog, QWidget* parent) : AlarmPage(dialog, parent) {
        setObjectName(QStringLiteral("AlarmTimeBox"));
        const QFont bold = DeriveFont(font(), 2, 700, false, false);
        auto* typeLabel = new QLabel(QStringLiteral("タイプ(&P):"), this);
        type_ = List(this, "type", Items(kTypes));
        typeLabel->setBuddy(type_);
        QStringList centuries;
        for (int c = kFirstCentury; c <= kLastCentury; ++c) centuries << QStringLiteral("%1世紀").arg(c);
        century_ = List(this, "century", centuries);
        year_ = List(this, "year", {});
        month_ = List(this, "month", MonthItems());
        // Item 0 is the month's end and item d is day d, so Day is stored without a shift.
        QStringList days{QStringLiteral("月末")};
        for (int d = 1; d <= 31; ++d) days << QStringLiteral("%1日").arg(d);
        day_ = List(this, "day", days);
        weekdayRule_ = List(this, "weekdayRule", Items(kWeekdayRules));
        // Item 0 stands for Hour -1, so hour h is item h + 1; Load adds the one and Read takes it
        // off again.
        hour_ = List(this, "hour", HourItems(dialog_.Use24h()));
        QStringList minutes;
        for (int m = 0; m < 60; ++m) minutes << QStringLiteral("%1分").arg(m, 2, 10, QLatin1Char('0'));
        minute_ = List(this, "minute", minutes);
        for (QComboBox* c : {type_, hour_, minute_}) c->setFont(bold);
        calendar_ = new QToolButton(this);
        calendar_->setObjectName(QStringLiteral("calendar"));
        calendar_->setIcon(DialogSymbolIcon(DialogSymbol::Calendar, dialog_.App().model.run.DpiClass >= 3 ? 24 : 16));
        setNow_ = new QPushButton(QStringLiteral("現在の時間に設定"), this);
        setNow_->setObjectName(QStringLiteral("setNow"));
        auto* weekRow = new QHBoxLayout;
        for (int d = 0; d < 7; ++d) {
            week_[static_cast<std::size_t>(d)] = new QCheckBox(QString::fromUtf8(kWeekdays[d]), this);
            week_[static_cast<std::size_t>(d)]->setObjectName(QStringLiteral("week%1").arg(d));
            weekRow->addWidget(week_[static_cast<std::size_t>(d)]);
            // Clicked comes only from the user, not from setChecked, so Load can set the boxes
            // without flipping bits. The toggle stays right as long as the box showed the entry's
            // bit before the click, so code that changes Week elsewhere has to call Load.
            connect(week_[static_cast<std::size_t>(d)], &QCheckBox::clicked, this, [this, d] {
                dialog_.Entry().Week ^= WeekBit(d);
                dialog_.Command(155, 0);
            });
        }
        // One click for Monday to Friday on working days only.
        workdays_ = new QPushButton(QStringLiteral("平日"), this);
        workdays_->setObjectName(QStringLiteral("workdays"));
        weekRow->addWidget(workdays_);
        weekRow->addStretch(1);
        holidayLabel_ = new QLabel(QStringLiteral("祝日の扱い(&H)"), this);
        QStringList holidayRules;
        for (int k = 0; k < kAlarmHolidayRuleCount; ++k) holidayRules << HolidayRuleChoice(k);
        holiday_ = List(this, "holiday", holidayRules);
        holidayLabel_->setBuddy(holiday_);

        relLabel_ = new QLabel(QStringLiteral("相対指定先"), this);
        target_ = new QComboBox(this);
        target_->setObjectName(QStringLiteral("target"));
        target_->setMaxVisibleItems(16);
        target_->setMinimumContentsLength(24);
        // The width comes from the 24 characters set above and not from the widest line, so a long
        // alarm list neither has to be measured nor stretches the page.
        target_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        relAmount_ = Spin(this, "relAmount", 1, 100);
        relUnit_ = List(this, "relUnit", Items(kRelUnits));
        goTarget_ = new QPushButton(QStringLiteral("相対指定先の アラームに移動する"), this);
        goTarget_->setObjectName(QStringLiteral("goTarget"));
        randomCount_ = Spin(this, "randomCount", 1, 100);
        randomUnit_ = List(this, "randomUnit", Items(kRandomUnits));
        randomLabel_ = new QLabel(QStringLiteral("に一回程度"), this);
        redraw_ = new QPushButton(QStringLiteral("予定時間の再設定"), this);
        redraw_->setObjectName(QStringLiteral("redraw"));

        AddControlTips({{setNow_, QStringLiteral("現在の日付/曜日/時間に設定します。")},
                        {calendar_, QStringLiteral("カレンダーから日付を指定します。")},
                        {redraw_, QStringLiteral("ランダムの通知時間を再設定します。")}});

        // Layout: type; date row; weekdays; time row; relative rows; random row.
        auto* grid = new QGridLayout(this);
        grid->setContentsMargins(4, 4, 4, 4);
        auto* typeRow = new QHBoxLayout;
        typeRow->addWidget(typeLabel);
        typeRow->addWidget(type_);
        typeRow->addStretch(1);
        grid->addLayout(typeRow, 0, 0, 1, 4);
        auto* dateRow = new QHBoxLayout;
        for (QWidget* w : std::initializer_list<QWidget*>{century_, year_, month_, day_, calendar_}) dateRow->addWidget(w);
        dateRow->addStretch(1);
        grid->addLayout(dateRow, 1, 0, 1, 4);
        grid->addLayout(weekRow, 2, 0, 1, 4);
        auto* timeRow = new QHBoxLayout;
        timeRow->addWidget(hour_);
        timeRow->addWidget(minute_);
        timeRow->addWidget(setNow_);
        timeRow->addStretch(1);
        grid->addLayout(timeRow, 3, 0, 1, 4);
        auto* relRow = new QHBoxLayout;
        relRow->addWidget(relLabel_);
        relRow->addWidget(target_, 1);
        grid->addLayout(relRow, 4, 0, 1, 4);
        auto* relRow2 = new QHBoxLayout;
        relRow2->addWidget(relAmount_);
        relRow2->addWidget(relUnit_);
        relRow2->addStretch(1);
        relRow2->addWidget(goTarget_);
        grid->addLayout(relRow2, 5, 0, 1, 4);
        auto* randomRow = new QHBoxLayout;
        randomRow->addWidget(randomCount_);
        randomRow->addWidget(randomUnit_);
        randomRow->addWidget(randomLabel_);
        randomRow->addStretch(1);
        randomRow->addWidget(redraw_);
        grid->addLayout(randomRow, 6, 0, 1, 4);
        auto* ruleRow = new QHBoxLayout;
        ruleRow->addWidget(weekdayRule_);
        ruleRow->addStretch(1);
        grid->addLayout(ruleRow, 7, 0, 1, 4);
        auto* holidayRow = new QHBoxLayout;
        holidayRow->addWidget(holidayLabel_);
        holidayRow->addWidget(holiday_);
        holidayRow->addStretch(1);
        grid->addLayout(holidayRow, 8, 0, 1, 4);
        grid->setRowStretch(9, 1);

        // Tab goes through the rows as they are seen, top to bottom (the
        // weekdays and their preset above the time, the holiday rule last).
        QWidget* previous = type_;
        for (QWidget* w : std::initializer_list<QWidget*>{
                 century_, year_, month_, day_, calendar_, week_[0], week_[1], week_[2], week_[3], week_[4], week_[5],
                 week_[6], workdays_, hour_, minute_, setNow_, target_, relAmount_, relUnit_, goTarget_, randomCount_,
                 randomUnit_, redraw_, weekdayRule_, holiday_}) {
            setTabOrder(previous, w);
            previous = w;
        }

        // The target list needs target_ to exist, and it is filled before any handler is
        // connected. The other values appear only when Load is called; the constructor does not
        // read the current alarm into the controls.
        FillTargets();
        Connect();
    }

    // Shows the current entry in every control. The guard is there for the two number fields,
    // whose valueChanged also fires on setValue; without it, half-loaded values would cause
    // refreshes. The lists use activated, which only the user triggers.
    void Load() override {
        loading_ = true;
        const AlarmEntry& e = dialog_.Entry();
        for (int d = 0; d < 7; ++d) week_[static_cast<std::size_t>(d)]->setChecked(e.Week & WeekBit(d));
        Select(type_, e.Type);
        // Remembered as the item shown, so that the century handler can tell a real change from
        // picking the same century again.
        lastCentury_ = CenturyItem(e.Year);
        Select(century_, lastCentury_);
        FillYears(e.Year);
        // Month runs from -8 upwards in the entry while items start at 0: Month -8 is item 0 and
        // Month 1 is item 9. Read must use the same shift of 8.
        Select(month_, e.Month + 8);
        Select(day_, e.Day);
        Select(hour_, e.Hour + 1);
        Select(minute_, e.Minute);
        Select(weekdayRule_, e.WeekdayRule);
        Select(holiday_, e.Holiday);
        // RelTarget counts alarms from 1, the list from 0. A RelTarget of 0 gives -1 and leaves
        // the list without a selection.
        Select(target_, e.RelTarget - 1);
        relAmount_->setValue(e.RelAmount);
        Select(relUnit_, e.RelUnit);
        randomCount_->setValue(e.RandomCount);
        Select(randomUnit_, e.RandomUnit);
        ShowControls();
        loading_ = false;
    }

    // Writes the lists back to the entry. Weekdays and the two amounts are not read here because
    // their own handlers store them at once; the century is not stored at all, since it only
    // chooses which years the year list offers.
    void Read() override {
        AlarmEntry& e = dialog_.Entry();
        if (type_->currentIndex() >= 0) e.Type = type_->currentIndex();
        // The year item means nothing without yearFirst_: item 0 is "毎年" and item 1 is yearFirst_.
        // With yearFirst_ at 2001, the item at 25 reads 2025.
        e.Year = static_cast<std::int16_t>(YearFromItem(yearFirst_, year_->currentIndex()));
        // Copies a list's item into a field of whatever integer type, with the given shift. A list
        // with no selection leaves the field untouched.
        const auto item = [](QComboBox* c, auto& field, int shift) {
            if (c->currentIndex() >= 0) field = static_cast<std::remove_reference_t<decltype(field)>>(c->currentIndex() + shift);
        };
        item(month_, e.Month, -8);
        item(day_, e.Day, 0);
        item(hour_, e.Hour, -1);
        item(minute_, e.Minute, 0);
        item(weekdayRule_, e.WeekdayRule, 0);
        item(holiday_, e.Holiday, 0);
        item(target_, e.RelTarget, 1);
        item(relUnit_, e.RelUnit, 0);
        item(randomUnit_, e.RandomUnit, 0);
    }

    // Keeps the target list in step with the dialog's tree. A negative line, or a count that no
    // longer matches after an add or delete, rebuilds the whole list; otherwise just the one row
    // is rewritten, which keeps the selection and is cheap for a long table.
    void TreeLinesChanged(int line) override {
        const AlarmTable& t = dialog_.Working();
        // The guard is put back to its earlier value, not cleared, so a call made while it is
        // already set does not end it too early.
        const bool was = loading_;
        loading_ = true;
        if (line < 0 || !targets_ || targets_->rowCount() != t.Count()) {
            FillTargets();
            // Replacing all the lines resets the model and drops the selection, so the target is
            // selected again from the entry.
            Select(target_, dialog_.Entry().RelTarget - 1);
        } else if (line < t.Count()) {
            targets_->setData(targets_->index(line), AlarmTreeText(t.entries[static_cast<std::size_t>(line)], dialog_.Use24h()));
        }
        loading_ = was;
    }

private:
    // Rebuilds the year list around the given year and selects it. yearFirst_ and the items must
    // change together, because Read turns an item back into a year with yearFirst_.
    void FillYears(int year) {
        yearFirst_ = YearListFirst(year);
        QStringList items{QStringLiteral("毎年")};
        for (int k = 0; k < YearListLength(year); ++k) items << QStringLiteral("%1年").arg(yearFirst_ + k);
        const bool was = loading_;
        loading_ = true;
        year_->clear();
        year_->addItems(items);
        Select(year_, YearItem(year));
        loading_ = was;
    }

    void FillTargets() {
        // One line per alarm, in one go: the list may hold 10 000 of them.
        QStringList lines;
        const AlarmTable& t = dialog_.Working();
        lines.reserve(t.Count());
        for (const AlarmEntry& e : t.entries) lines << AlarmTreeText(e, dialog_.Use24h());
        // The model is made once and belongs to the combo box; later calls only swap its lines.
        // TreeLinesChanged relies on this same model to rewrite single rows.
        if (!targets_) {
            targets_ = new QStringListModel(lines, target_);
            target_->setModel(targets_);
        } else {
            targets_->setStringList(lines);
        }
    }

    // Shows just the controls that apply to the entry's type and year, as ShowDateControls
    // decides. It reads the entry and not the lists, so the entry has to be up to date before the
    // call.
    void ShowControls() {
        const AlarmEntry& e = dialog_.Entry();
        const DateControls c = ShowDateControls(e.Type, e.Year);
        for (QWidget* w : std::initializer_list<QWidget*>{calendar_, year_, month_, day_}) w->setVisible(c.date);
        century_->setVisible(c.century);
        weekdayRule_->setVisible(c.weekdayRule);
        for (QCheckBox* b : week_) b->setVisible(c.weekdays);
        workdays_->setVisible(c.weekdays);
        holidayLabel_->setVisible(c.holidayRule);
        holiday_->setVisible(c.holidayRule);
        for (QWidget* w : std::initializer_list<QWidget*>{hour_, minute_, setNow_}) w->setVisible(c.time);
        for (QWidget* w : std::initializer_list<QWidget*>{relLabel_, goTarget_, target_, relAmount_, relUnit_})
            w->setVisible(c.relative);
        for (QWidget* w : std::initializer_list<QWidget*>{randomCount_, randomUnit_, randomLabel_, redraw_})
            w->setVisible(c.random);
    }

    // Common handler of the plain lists. The entry is written before the refresh so that the tree
    // and the ring sentence are made from the new values, and the controls come last because a new
    // year can change which of them apply.
    void Changed() {
        if (loading_) return;
        Read();
        dialog_.Command(155, 0);
        ShowControls();
    }

    void Connect() {
        connect(type_, &QComboBox::activated, this, [this](int item) {
            AlarmEntry& e = dialog_.Entry();
            e.Type = item;
            // Type is already the new one when FillNewDateAlarm looks at the entry. If it filled
            // in fields, Load brings them into the controls; if not, the ShowControls below still
            // swaps the rows for the new type.
            if (FillNewDateAlarm(e, dialog_.Working().Template, dialog_.Schedule().WallSeconds(e))) Load();
            dialog_.Command(155, 0);
            ShowControls();
        });
        connect(workdays_, &QPushButton::clicked, this, [this] {
            AlarmEntry& e = dialog_.Entry();
            // Assigned, not toggled: whatever weekdays and holiday rule were set before are
            // replaced, and Load then shows both.
            e.Week = kWorkdayWeek;
            e.Holiday = AlarmHolidayWorkingDays;
            Load();
            dialog_.Command(155, 0);
        });
        for (QComboBox* c : {month_, day_, hour_, minute_, year_, weekdayRule_, holiday_, relUnit_, randomUnit_})
            connect(c, &QComboBox::activated, this, [this] { Changed(); });
        connect(century_, &QComboBox::activated, this, [this](int k) {
            // Activated also fires when the same item is picked again; nothing is to be done then,
            // and the year stays.
            if (k == lastCentury_) return;
            AlarmEntry& e = dialog_.Entry();
            // The new year is worked out from the position in the old year list, so this has to
            // come before FillYears replaces that list.
            e.Year = static_cast<std::int16_t>(YearAfterCenturyChange(k, year_->currentIndex()));
            FillYears(e.Year);
            lastCentury_ = k;
            dialog_.Command(155, 0);
        });
        connect(target_, &QComboBox::activated, this, [this](int item) {
            dialog_.Entry().RelTarget = static_cast<std::int16_t>(item + 1);
            dialog_.Command(155, 0);
        });
        connect(goTarget_, &QPushButton::clicked, this, [this] {
            const int target = dialog_.Entry().RelTarget - 1;
            // A RelTarget of 0 or one past the end of the table leads nowhere and is ignored. GoTo
            // makes the target the current alarm, after which Entry refers to that alarm.
            if (target >= 0 && target < dialog_.Working().Count()) dialog_.GoTo(target);
        });
        connect(redraw_, &QPushButton::clicked, this, [this] {
            Read();
            AlarmEntry& e = dialog_.Entry();
            // The entry is part of the working table passed to NextRingTime, so clearing Next
            // first keeps the old time from being seen there. Read comes earlier still, so that
            // the draw uses the settings on screen.
            e.Next = 0;
            e.Next = NextRingTime(dialog_.Working(), dialog_.Current(), dialog_.Schedule());
            dialog_.Command(155, 0);
        });
        connect(setNow_, &QPushButton::clicked, this, [this] {
            AlarmEntry& e = dialog_.Entry();
            const civil::SystemTime now = civil::FromSeconds(dialog_.Schedule().WallSeconds(e));
            // When SetAlarmToNow reports false, neither the controls nor the tree are refreshed.
            if (!SetAlarmToNow(e, now)) return;
            Load();
            dialog_.Command(155, 0);
        });
        connect(relAmount_, &QSpinBox::valueChanged, this, [this](int v) {
            // Keeps Load from writing back a clamped value. An entry with RelAmount 150 is shown
            // as 100, the top of the field's range, but keeps its 150 until the user presses an
            // arrow.
            if (loading_) return;
            dialog_.Entry().RelAmount = static_cast<std::int16_t>(v);
            relAmount_->selectAll();
            dialog_.Command(155, 0);
        });
        connect(randomCount_, &QSpinBox::valueChanged, this, [this](int v) {
            if (loading_) return;
            dialog_.Entry().RandomCount = static_cast<std::int16_t>(v);
            randomCount_->selectAll();
            dialog_.Command(155, 0);
        });
        connect(calendar_, &QToolButton::clicked, this, [this] { OpenCalendar(); });
    }

    // The month calendar for picking the date; one at a time.
    void OpenCalendar() {
        // The pop-up deletes itself on closing and the QPointer then turns null, which is what
        // allows the next opening.
        if (popup_) return;
        const AlarmEntry& e = dialog_.Entry();
        const ScheduleContext ctx = dialog_.Schedule();
        const civil::SystemTime now = civil::FromSeconds(ctx.WallSeconds(e));
        // Opens from the next ring if there is one, otherwise from the present time. Next counts
        // minutes, FromSeconds takes seconds, hence the factor 60.
        const civil::SystemTime start = CalendarStartDay(e, e.Next != 0 ? civil::FromSeconds(e.Next * 60) : now);

        auto* popup = new QCalendarWidget(this);
        popup->setObjectName(QStringLiteral("calendarPopup"));
        popup->setWindowFlag(Qt::Popup);
        popup->setAttribute(Qt::WA_DeleteOnClose);
        popup->setFont(DeriveFont(popup->font(), 14, 400, false, false));
        // A Japanese calendar: Japanese month and weekday names, the week from
        // Sunday, no week numbers; Saturdays blue, Sundays and holidays red.
        popup->setLocale(QLocale(QLocale::Japanese, QLocale::Japan));
        popup->setFirstDayOfWeek(Qt::Sunday);
        popup->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        popup->setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
        QTextCharFormat saturday = popup->weekdayTextFormat(Qt::Saturday);
        saturday.setForeground(kSaturdayBlue);
        popup->setWeekdayTextFormat(Qt::Saturday, saturday);
        QTextCharFormat sunday = popup->weekdayTextFormat(Qt::Sunday);
        sunday.setForeground(kHolidayRed);
        popup->setWeekdayTextFormat(Qt::Sunday, sunday);
        popup->setDateRange(QDate(1601, 1, 1), QDate(9999, 12, 31));
        // Selected before the signals are connected below, so merely opening the calendar does not
        // change the alarm's date.
        popup->setSelectedDate(QDate(start.wYear, start.wMonth, start.wDay));
        // Must be set before MarkAlarmDays, which returns at once while popup_ is null.
        popup_ = popup;
        MarkAlarmDays();
        const QSize size = popup->sizeHint();
        QPoint at = calendar_->mapToGlobal(QPoint(0, calendar_->height() + 2));
        // If the pop-up would pass the bottom of the screen, it goes above the button with a gap
        // of 5. With the bottom at 1079, a button at 1000 that is 24 high and a pop-up 250 high,
        // 1026 + 250 is too far down, so it opens at 745.
        if (const QScreen* screen = calendar_->screen(); screen && at.y() + size.height() > screen->geometry().bottom())
            at.setY(calendar_->mapToGlobal(QPoint(0, 0)).y() - 5 - size.height());
        popup->move(at);
        popup->resize(size);
        // Each selected day goes straight into the entry; there is no separate confirmation. The
        // marks are drawn after the refresh because they are taken from the entries' Next.
        const auto changed = [this] {
            if (!popup_) return;
            const QDate date = popup_->selectedDate();
            SetAlarmDay(dialog_.Entry(), date.year(), date.month(), date.day());
            Load();
            dialog_.Command(155, 0);
            MarkAlarmDays();
        };
        connect(popup, &QCalendarWidget::selectionChanged, this, changed);
        // Paging to another month moves the selection with it (the same day,
        // or the month's last), which sets the alarm's month.
        connect(popup, &QCalendarWidget::currentPageChanged, this, [this](int year, int month) {
            if (!popup_) return;
            const QDate selected = popup_->selectedDate();
            // The selection is already in the shown month, so only the marks are redrawn. This
            // also stops a page change and the selection it causes from triggering each other.
            if (selected.year() == year && selected.month() == month) {
                MarkAlarmDays();
                return;
            }
            const QDate first(year, month, 1);
            // The day is cut to the month's length: from 31 January to February 2023 it becomes
            // the 28th. Setting it fires selectionChanged, and that handler writes the alarm.
            popup_->setSelectedDate(QDate(year, month, std::min(selected.day(), first.daysInMonth())));
        });
        popup->show();
    }

    // The holidays of the holiday file are red; days on which an alarm that
    // is on rings next are bold, when the calendar's information display is
    // set to alarms.
    void MarkAlarmDays() {
        if (!popup_) return;
        // A null date clears the formats of all days, so marks of the previous page or of a moved
        // alarm do not linger.
        popup_->setDateTextFormat(QDate(), QTextCharFormat());
        // The grid also shows days of the neighbouring months, so the range reaches 21 days past
        // both ends. For March 2025 it is 8 February to 22 April, 74 days with both ends counted.
        const QDate first = QDate(popup_->yearShown(), popup_->monthShown(), 1).addDays(-21);
        const QDate last = first.addDays(21).addMonths(1).addDays(21);
        std::vector<CalendarDay> run =
            MakeDayRun(first.year(), first.month(), first.day(), static_cast<int>(first.daysTo(last)) + 1);
        MarkDays(run, dialog_.App().model.holidays);
        for (const CalendarDay& d : run) {
            if (d.holidayMark == 0) continue;
            QTextCharFormat red;
            red.setForeground(kHolidayRed);
            popup_->setDateTextFormat(QDate(d.wYear, d.wMonth, d.wDay), red);
        }
        // Bits 16 to 19 of CalDisp must hold 2 for the bold days. The holidays above are coloured
        // whatever this setting is.
        if (((dialog_.App().model.settings.CalDisp >> 16) & 0xF) != 2) return;
        const ScheduleContext ctx = dialog_.Schedule();
        for (const AlarmEntry& a : dialog_.Working().entries) {
            if (!(a.ON & AlarmOnEnabled) || a.Next == 0) continue;
            // The zone shift is taken off before the day is found, since it can change the date: a
            // Next of 00:30 with a shift of 60 minutes marks the day before.
            const civil::SystemTime t = civil::FromSeconds((a.Next - ctx.ZoneShiftMinutes(a.Zone)) * 60);
            const QDate day(t.wYear, t.wMonth, t.wDay);
            if (day < first || day > last) continue;
            // Starts from the format the day already has, so a holiday with an alarm is both red
            // and bold.
            QTextCharFormat bold = popup_->dateTextFormat(day);
            bold.setFontWeight(QFont::Bold);
            popup_->setDateTextFormat(day, bold);
        }
    }

    QComboBox *type_, *century_, *year_, *month_, *day_, *weekdayRule_, *hour_, *minute_, *holiday_;
    QToolButton* calendar_;
    QPushButton *setNow_, *goTarget_, *redraw_, *workdays_;
    QLabel* holidayLabel_;
    std::array<QCheckBox*, 7> week_{};
    QLabel *relLabel_, *randomLabel_;
    QComboBox *target_, *relUnit_, *randomUnit_;
    QStringListModel* targets_ = nullptr;  // the relative targets' lines
    QSpinBox *relAmount_, *randomCount_;
    QPointer<QCalendarWidget> popup_;
    // An item of the century list, not the century's number.
    int lastCentury_ = 0;
    // The year that item 1 of the year list stands for; set only by FillYears.
    int yearFirst_ = 2001;
    // Set while code fills the controls; the handlers that check it then leave the entry alone.
    bool loading_ = false;
};

}  // namespace

// The class is local to this file, so this is the one way to make the page. The parent widget owns
// the result.
AlarmPage* MakeAlarmDatePage(AlarmDialog& dialog, QWidget* parent) { return new DatePage(dialog, parent); }
