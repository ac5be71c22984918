// Rule descriptions.
#include "calendar/describe_rule.h"

#include "calendar/lunar_date.h"

namespace {

// Measures room against everything `out` already holds, including text the caller put there, and
// cuts a piece that does not fit. With outSize 10 and 7 characters present, 2 more fit; once full,
// later pieces add nothing.
void Append(QString& out, int outSize, const QString& text) {
    const int room = (outSize > 0 ? outSize - 1 : 0) - static_cast<int>(out.size());
    if (room > 0) out += text.left(room);
}

}  // namespace

void DescribeRule(QString& out, int outSize, const HolidayCalendar& calendar, int index, bool isHoliday,
                  bool quoted, int detail) {
    const auto& table = isHoliday ? calendar.holidays : calendar.anniversaries;
    if (index < 0 || index >= static_cast<int>(table.size())) return;
    const HolidayRule& r = table[index];
    const QString quote = isHoliday ? QStringLiteral("\"") : QStringLiteral("'");

    if (quoted) Append(out, outSize, quote);
    Append(out, outSize, r.name);
    // A rule with both month and day set matches neither branch, so its date is not written.
    if (r.month == 0) {
        if (r.day != 0)
            Append(out, outSize, QStringLiteral("(毎月%1日)").arg(r.day));
        else if (r.code == kCodeLastDay)
            Append(out, outSize, QStringLiteral("(毎月末日)"));
    } else if (r.day == 0) {
        // The tens of the code pick the weekday and the ones the week: month 1 with code 12 gives
        // (1月第2月曜).
        if (r.code < 80)
            Append(out, outSize,
                   QStringLiteral("(%1月第%2%3曜)").arg(r.month).arg(r.code % 10).arg(WeekdayName(r.code / 10)));
        else if (r.code >= kCodeVernalEquinox && r.code <= kCodeWinterSolstice && detail >= 3)
            Append(out, outSize, QStringLiteral("(自動計算)"));
    }
    // A firstYear of 0 suppresses the years even when lastYear is set.
    if (r.firstYear != 0 && detail >= 2) {
        if (r.lastYear == 0)
            Append(out, outSize, QStringLiteral("(%1年～)").arg(r.firstYear));
        else if (r.lastYear == r.firstYear)
            Append(out, outSize, QStringLiteral("(%1年のみ)").arg(r.firstYear));
        else
            Append(out, outSize, QStringLiteral("(%1～%2年)").arg(r.firstYear).arg(r.lastYear));
    }
    if (quoted) Append(out, outSize, quote);
}
