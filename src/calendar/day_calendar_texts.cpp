// Day calendar texts.
#include "calendar/day_calendar_texts.h"

#include "calendar/describe_rule.h"
#include "calendar/era_table.h"
#include "calendar/lunar_date.h"
#include "calendar/mark_days.h"

namespace {

// Turns one date into all the texts of the day calendar page and its tooltip. Everything comes
// from the shown date; today serves only for the distance and the warning flag. The holiday and
// anniversary marks are worked out first, because the information lines are written from them.
// Nothing is kept between calls.
constexpr int kEraTextSize = 20;
constexpr int kInfoSize = 261;      // 260 characters
constexpr int kTooltipSize = 261;
constexpr int kRuleTextSize = 64;

std::int64_t DayNumber(const civil::SystemTime& t) { return civil::DaysFromCivil(t.wYear, t.wMonth, t.wDay); }

QString DistanceText(std::int64_t days) {
    switch (days) {
    case -1: return QStringLiteral("昨\n日");
    case 0: return QStringLiteral("今\n日");
    case 1: return QStringLiteral("明\n日");
    case 2: return QStringLiteral("明\n後\n日");
    default:
        // The breaks write the text downwards, but the number stays on one line: 12 days ahead
        // gives 12, 日 and 後.
        return QStringLiteral("%1\n日\n%2").arg(days < 0 ? -days : days).arg(QString(QChar(days < 0 ? u'前' : u'後')));
    }
}

void AppendInfo(QString& info, const QString& item) {
    info += item;
    // Cuts after each item, so once 260 characters are reached later items add nothing; the order
    // of the calls decides what is kept.
    if (info.size() > kInfoSize - 1) info.truncate(kInfoSize - 1);
}

}  // namespace

QString TraditionalMonthName(int month) {
    static const char16_t* const kNames[12] = {u"睦月", u"如月", u"弥生", u"卯月",   u"皐月", u"水無月",
                                               u"文月", u"葉月", u"長月", u"神無月", u"霜月", u"師走"};
    return month >= 1 && month <= 12 ? QString::fromUtf16(kNames[month - 1]) : QString();
}

DayCalendarTexts BuildDayCalendarTexts(const civil::SystemTime& shown, const civil::SystemTime& today,
                                       std::int32_t dayInfoSetting, int fiscalStartMonth,
                                       const HolidayCalendar& calendar) {
    DayCalendarTexts t;
    const bool fiscal = (dayInfoSetting & kDayInfoFiscalYear) != 0;
    // Replaced before first use, so the header year and the era text work with the same start
    // month.
    if (fiscalStartMonth < 1 || fiscalStartMonth > 12) fiscalStartMonth = 4;

    // 1. Header: the western (fiscal) year and month, then the era year and
    // the traditional month name.
    int year = shown.wYear;
    // With an April start, March 2026 belongs to fiscal 2025. Year 0 is not lowered.
    if (fiscal && shown.wMonth < fiscalStartMonth && year != 0) year -= 1;
    QString era;
    const bool hasYearWord =
        FormatYearText(era, kEraTextSize, false, true, false, fiscal, true, shown, calendar.eras, fiscalStartMonth);
    // The last three texts go in through one arg call, so a percent sign with a digit in the era
    // text is not taken for a place marker.
    t.header = QStringLiteral("%1年%2 %3月\n%4%5 %6")
                   .arg(year)
                   .arg(fiscal ? QStringLiteral("度") : QString())
                   .arg(shown.wMonth)
                   .arg(era, hasYearWord ? QString() : QStringLiteral("年"), TraditionalMonthName(shown.wMonth));

    // 2. and 3. The day number and the weekday.
    t.day = QString::number(shown.wDay);
    // Worked out from the date, so the caller need not have filled in wDayOfWeek.
    const int dayOfWeek = civil::WeekdayFromDays(DayNumber(shown));
    t.weekday = WeekdayName(dayOfWeek) + QStringLiteral("曜日");

    // 4. Distance from today.
    const std::int64_t distance = DayNumber(shown) - DayNumber(today);
    t.distance = DistanceText(distance);

    // 5. Marks from a week around the shown day.
    auto week = MakeDayRun(shown.wYear, shown.wMonth, shown.wDay - 3, 7);
    MarkDays(week, calendar);
    t.holidayMark = week[3].holidayMark;
    t.anniversaries = week[3].anniversaries;

    // 6. Information lines.
    int lunarMonth = 0, lunarDay = 0;
    bool leap = false;
    const int rokuyo = LunarDate(shown, &lunarMonth, &leap, &lunarDay);
    // Without a rokuyō the old-calendar line is left out too, as its month and day come from the
    // same lookup.
    if (rokuyo >= 0) {
        AppendInfo(t.info, RokuyoName(rokuyo) + u'\n');
        if (dayInfoSetting & kDayInfoShowLunar) {
            QString m, d;
            KanjiNumber(lunarMonth, m);
            KanjiNumber(lunarDay, d);
            AppendInfo(t.info, QStringLiteral("旧暦 %1%2月%3日\n").arg(leap ? QStringLiteral("閏") : QString(), m, d));
        }
    }
    // A negative index means the day has no holiday, and no line is written.
    const int rule = HolidayRuleIndex(t.holidayMark);
    if (rule >= 0) {
        QString text;
        DescribeRule(text, kRuleTextSize, calendar, rule, true, false, 1);
        AppendInfo(t.info, text + u'\n');
    }
    for (std::uint16_t a : t.anniversaries) {
        // Empty slots are 0; the others are one above the rule index, hence a - 1 below.
        if (a == 0) continue;
        QString text;
        DescribeRule(text, kRuleTextSize, calendar, a - 1, false, false, 1);
        AppendInfo(t.info, text + u'\n');
    }

    // 7. Tooltip: the year in every begun era, under a title with the date.
    FormatYearText(t.tooltip, kTooltipSize, true, true, true, false, true, shown, calendar.eras, fiscalStartMonth);
    t.tooltipTitle = QStringLiteral("%1年%2 %3月 %4日  ").arg(shown.wYear).arg(QString()).arg(shown.wMonth).arg(shown.wDay);
    // Set for days before today only; today itself has distance 0.
    t.tooltipWarning = distance < 0;
    return t;
}
