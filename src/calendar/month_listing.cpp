// Month listing.
#include "calendar/month_listing.h"

#include "calendar/describe_rule.h"
#include "calendar/lunar_date.h"
#include "calendar/mark_days.h"
#include "platform/civil_time.h"

namespace {
// Passed to DescribeRule() as its size argument for holidays and anniversaries alike.
constexpr int kRuleTextSize = 64;
constexpr int kMargin = 7;
}  // namespace

QString LunarDateText(int year, int month, int day) {
    civil::SystemTime t;
    t.wYear = year;
    t.wMonth = month;
    t.wDay = day;
    int m = 0, d = 0;
    bool leap = false;
    if (LunarDate(t, &m, &leap, &d) < 0) return QString();
    QString mk, dk;
    KanjiNumber(m, mk);
    KanjiNumber(d, dk);
    return (leap ? QStringLiteral("閏") : QString()) + mk + u'月' + dk + u'日';
}

QStringList MonthListing(int year, int month, const HolidayCalendar& calendar) {
    const int length = civil::DaysInMonth(year, month);
    // Index 7 of the run is the 1st: the start day 1 - 7 = -6 lies seven days before it, and a
    // 30-day month gives a run of 44 days. Printing starts at that index and leaves the margins
    // out.
    auto run = MakeDayRun(year, month, 1 - kMargin, length + 2 * kMargin);
    MarkDays(run, calendar);
    QStringList lines;
    lines.reserve(length);
    for (int i = kMargin; i < kMargin + length; ++i) {
        const CalendarDay& d = run[i];
        QString holiday;
        // A negative index means that no rule describes the mark; the text column then stays empty
        // while the mark itself is still printed.
        if (const int rule = HolidayRuleIndex(d.holidayMark); rule >= 0)
            DescribeRule(holiday, kRuleTextSize, calendar, rule, true, false, 1);
        QStringList anniversaries;
        for (std::uint16_t a : d.anniversaries) {
            // Entries hold the rule index plus one, so 3 stands for rule 2 and 0 for an unused
            // slot.
            if (a == 0) continue;
            QString text;
            DescribeRule(text, kRuleTextSize, calendar, a - 1, false, false, 1);
            anniversaries << text;
        }
        civil::SystemTime date;
        date.wYear = d.wYear;
        date.wMonth = d.wMonth;
        date.wDay = d.wDay;
        const int rokuyo = LunarDate(date);
        // The last arg() call fills %6 to %9 in one pass, so a percent sign and digit inside a
        // holiday text are not taken for a marker.
        lines << QStringLiteral("%1-%2-%3\t%4\t%5\t%6\t%7\t%8\t%9")
                     .arg(d.wYear, 4, 10, QChar(u'0'))
                     .arg(d.wMonth, 2, 10, QChar(u'0'))
                     .arg(d.wDay, 2, 10, QChar(u'0'))
                     .arg(WeekdayName(d.wDayOfWeek))
                     .arg(d.holidayMark)
                     .arg(holiday, anniversaries.join(QStringLiteral(" / ")), RokuyoName(rokuyo),
                          LunarDateText(d.wYear, d.wMonth, d.wDay));
    }
    return lines;
}
