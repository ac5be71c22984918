// Tooltip texts of the calendar window.
#include "calendar/calendar_tips.h"

#include "calendar/describe_rule.h"
#include "calendar/era_table.h"
#include "calendar/lunar_date.h"

#include <algorithm>

namespace {

// Builds the tooltip titles and bodies for day cells and month headers. BuildMonthTips walks the
// cells and the alarm list side by side and gives each day's alarms to DayTipText, which stacks
// the era year, holiday, anniversaries and alarm lines. The alarms must be sorted by time, as
// KeepAlarmsInRange leaves them, or they would be counted under the wrong day. The per-day lists
// point into the caller's vector and are used only during the call.
constexpr int kMessageLine = 50;   // the part of the first line an alarm gives
constexpr int kShownMessage = 30;  // the part of it shown

QString FirstLineOf(const QString& message) {
    qsizetype end = message.size();
    for (qsizetype i = 0; i < message.size(); ++i) {
        if (message[i] == u'\r' || message[i] == u'\n') {
            end = i;
            break;
        }
    }
    // Stops at the first CR or LF, so a message that begins with a line break gives an empty text.
    // The limit of 50 lies above the 30 shown, which lets AlarmTipLine see that something was cut.
    return message.left(std::min<qsizetype>(end, kMessageLine));
}

civil::SystemTime DateOf(const CalendarDay& day) {
    civil::SystemTime t;
    t.wYear = day.wYear;
    t.wMonth = day.wMonth;
    t.wDay = day.wDay;
    t.wDayOfWeek = day.wDayOfWeek;
    return t;
}

}  // namespace

void KeepAlarmsInRange(std::vector<CalendarAlarm>& alarms, std::int64_t firstMinute, std::int64_t endMinute) {
    // The end is exclusive: an alarm exactly at endMinute is dropped.
    std::erase_if(alarms, [&](const CalendarAlarm& a) { return a.minutes < firstMinute || a.minutes >= endMinute; });
    std::stable_sort(alarms.begin(), alarms.end(),
                     [](const CalendarAlarm& a, const CalendarAlarm& b) { return a.minutes < b.minutes; });
}

QString AlarmTipLine(const CalendarAlarm& alarm, bool use24h) {
    // The floor form keeps the minute of the day in 0..1439 even before 1970: -1 gives 1439, shown
    // as 23:59.
    const int ofDay = static_cast<int>(civil::FloorMod(alarm.minutes, 1440));
    const int hour = ofDay / 60, minute = ofDay % 60;
    QString line = QStringLiteral(" ");
    if (use24h) {
        line += QString::number(hour);
    } else {
        line += hour < 12 ? QStringLiteral("午前") : QStringLiteral("午後");
        // Hours 0 and 12 both show as 12, and 13 shows as 1.
        line += QString::number(hour % 12 == 0 ? 12 : hour % 12);
    }
    line += u':' + QString::number(minute).rightJustified(2, u'0');
    // The mark takes the place of a space, so the message starts at the same distance from the
    // time either way.
    line += alarm.zoned ? u'@' : u' ';
    line += u' ';
    const QString first = FirstLineOf(alarm.message);
    line += first.left(kShownMessage);
    // Exactly 30 characters show without dots; the 31st brings them.
    if (first.size() > kShownMessage) line += QStringLiteral("...");
    return line;
}

QString DayTipText(const CalendarDay& day, const CalendarAlarm* const* alarms, int alarmCount,
                   const HolidayCalendar& holidays, const TipOptions& o) {
    QString out;
    QString year;
    if (FormatYearText(year, kCalendarTipCapacity, true, true, false, o.calDisp & caldisp::Fiscal, true, DateOf(day),
                       holidays.eras, o.fiscalStartMonth))
        out += year + u'\n';
    if (day.holidayMark != 0) {
        QString rule;
        DescribeRule(rule, kCalendarTipCapacity, holidays, HolidayRuleIndex(day.holidayMark), true, true, 3);
        out += rule + u'\n';
    }
    for (std::uint16_t a : day.anniversaries) {
        // 0 is an empty slot. Other values are the rule index plus one, so 5 stands for rule 4.
        if (a == 0) continue;
        QString rule;
        DescribeRule(rule, kCalendarTipCapacity, holidays, a - 1, false, true, 3);
        out += rule + u'\n';
    }
    out += QStringLiteral("---\n");
    // Stops adding alarms once the text is full. The last line added may still run over, which the
    // truncation below cuts to 3999 characters.
    for (int i = 0; i < alarmCount && out.size() < kCalendarTipCapacity; ++i) {
        if (i > 0) out += u'\n';
        out += AlarmTipLine(*alarms[i], o.use24h);
    }
    out.truncate(kCalendarTipCapacity - 1);
    return out;
}

MonthTips BuildMonthTips(const CalendarMonth& month, int displayedDay, const std::vector<CalendarAlarm>& alarms,
                         const HolidayCalendar& holidays, const TipOptions& o) {
    MonthTips tips;
    const std::int64_t first = month.firstDayNumber * 1440;
    // Passes over alarms before midnight of cell 0, the first one the grid shows.
    auto it = std::lower_bound(alarms.begin(), alarms.end(), first,
                               [](const CalendarAlarm& a, std::int64_t m) { return a.minutes < m; });
    std::vector<const CalendarAlarm*> day;
    for (int i = 0; i < kCalendarCells; ++i) {
        const std::int64_t end = (month.firstDayNumber + i + 1) * 1440;
        day.clear();
        // The iterator only moves forward, so one pass serves the whole grid. An alarm at exactly
        // midnight fails the test and goes to the next cell.
        for (; it != alarms.end() && it->minutes < end; ++it) day.push_back(&*it);
        const auto cell = static_cast<std::size_t>(i);
        tips.alarmCount[cell] = static_cast<int>(day.size());
        tips.text[cell] = DayTipText(month.cells[cell], day.data(), static_cast<int>(day.size()), holidays, o);
    }
    civil::SystemTime date;
    date.wYear = month.year;
    date.wMonth = month.month;
    date.wDay = displayedDay;
    FormatYearText(tips.header, kCalendarTipCapacity, false, true, true, false, true, date, holidays.eras,
                   o.fiscalStartMonth);
    return tips;
}

QString DayTipTitle(const CalendarDay& day, std::int64_t todayNumber) {
    QString title = QStringLiteral("%1/%2/%3(%4)").arg(day.wYear).arg(day.wMonth).arg(day.wDay).arg(WeekdayName(day.wDayOfWeek));
    const int rokuyo = LunarDate(DateOf(day));
    // A negative result means there is no rokuyō for the date, and the title leaves it out.
    if (rokuyo >= 0) title += QStringLiteral("  ") + RokuyoName(rokuyo);
    const std::int64_t diff = civil::DaysFromCivil(day.wYear, day.wMonth, day.wDay) - todayNumber;
    switch (diff) {
    case -1: title += QStringLiteral("  昨日"); break;
    case 0: title += QStringLiteral("  今日"); break;
    case 1: title += QStringLiteral("  明日"); break;
    case 2: title += QStringLiteral("  明後日"); break;
    default:
        // Only -1 to 2 have words of their own: 3 gives 3日後 and -2 gives 2日前.
        title += QStringLiteral("  %1日%2").arg(diff < 0 ? -diff : diff).arg(diff > 0 ? QStringLiteral("後") : QStringLiteral("前"));
        break;
    }
    return title + QStringLiteral("   ");
}

QString HeaderTipTitle(int year, int month) { return QStringLiteral("%1年 %2月   ").arg(year).arg(month); }
