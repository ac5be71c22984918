// Tooltip texts of the calendar window.
#include "calendar/calendar_tips.h"
#include "calendar/holiday_fixture.h"
#include "support/qt_print.h"

#include <gtest/gtest.h>

namespace {

// Checks the texts shown when the pointer rests on a day or on the month header. Alarms are first
// cut down to the span of the month grid, then BuildMonthTips sorts them into the cells and joins
// them with the era, holiday and anniversary lines drawn from this ini text. DayTipText and
// AlarmTipLine are also called directly for one day and one alarm. The titles are built
// separately, from a cell and today's day number.
const char* const kFile =
    "[JapaneseCalendar]\n"
    "JanCalName001=1989,1,8,H,平成\nJanCalName002=2019,5,1,R,令和\n"
    "[Holiday]\nCalendarVersion=2000\n"
    "Holiday0501=5,3,0,1949,0,憲法記念日\n"
    "[Anniversary]\n"
    "Anniversary0001=5,3,0,0,0,ごみの日\n"
    "Anniversary0002=0,3,0,0,0,月の三日\n";

// Alarm times are whole minutes on the same scale as day number * 1440, which is what lets the
// range check below compare the two.
std::int64_t Minutes(int y, int m, int d, int hour, int minute) {
    return civil::ToSeconds(y, m, d, hour, minute) / 60;
}

}  // namespace

TEST(CalendarTips, DayTipListsEraHolidayAnniversariesThenAlarmsByTime) {
    const auto c = CalendarFromIni(kFile);
    // The list is out of time order on purpose: the tip must show 0:05, 12:00 and 19:30 in that
    // order, and the alarm of 4 May must go to the next cell.
    std::vector<CalendarAlarm> alarms = {
        {Minutes(2026, 5, 3, 19, 30), false, QStringLiteral("夕食")},
        {Minutes(2026, 5, 4, 7, 0), false, QStringLiteral("翌日")},
        {Minutes(2026, 5, 3, 0, 5), true, QStringLiteral("London\r\nsecond line")},
        {Minutes(2026, 5, 3, 12, 0), false, QStringLiteral("昼")},
        {Minutes(2026, 7, 1, 7, 0), false, QStringLiteral("outside")},
    };
    const CalendarMonth m = BuildCalendarMonth(2026, 5, 3, 0, 1, c, 4);
    // The bounds run from the first minute of cell 0 to the minute after the last cell. The alarm
    // of 1 July falls outside, which leaves four.
    KeepAlarmsInRange(alarms, m.firstDayNumber * 1440, (m.firstDayNumber + kCalendarCells) * 1440);
    ASSERT_EQ(alarms.size(), 4u);
    const MonthTips tips = BuildMonthTips(m, 3, alarms, c, {});
    const int cell = m.offset + 2;   // 5/3
    // The alarm flagged true has @ in place of the first blank after its time, and its second line
    // is left out. The anniversary with month 0 applies in every month, hence 毎月3日.
    EXPECT_EQ(tips.text[cell], QStringLiteral("令和8年\n\"憲法記念日(1949年～)\"\n'ごみの日'\n'月の三日(毎月3日)'\n---\n"
                                              " 午前12:05@ London\n 午後12:00  昼\n 午後7:30  夕食"));
    EXPECT_EQ(tips.alarmCount[cell], 3);
    EXPECT_EQ(tips.alarmCount[cell + 1], 1);
    EXPECT_EQ(tips.text[cell + 1], QStringLiteral("令和8年\n---\n 午前7:00  翌日"));
    // The header lists both eras of the file, each counted on to 2026: 2026 - 2018 = 8 and 2026 -
    // 1988 = 38.
    EXPECT_EQ(tips.header, QStringLiteral("令和8年、\n平成38年、\n"));

    // Fiscal years in the era line; 24-hour alarm times.
    TipOptions o;
    o.calDisp = caldisp::Fiscal;
    o.use24h = true;
    const CalendarAlarm a{Minutes(2026, 2, 10, 0, 5), false, QStringLiteral("x")};
    const CalendarAlarm* list[] = {&a};
    // February 2026 starts on a Sunday, so cell 2 is the 3rd. The alarm is dated the 10th and is
    // still listed: DayTipText prints the list it is given, so the caller must pick the alarms of
    // the day.
    EXPECT_EQ(DayTipText(BuildCalendarMonth(2026, 2, 1, 0, 1, c, 4).cells[2], list, 1, c, o),
              QStringLiteral("令和7年度\n'月の三日(毎月3日)'\n---\n 0:05  x"));
    // Without eras there is no year line.
    EXPECT_EQ(DayTipText(BuildCalendarMonth(2026, 2, 1, 0, 1, HolidayCalendar(), 4).cells[2], nullptr, 0,
                         HolidayCalendar(), {}),
              QStringLiteral("---\n"));
}

TEST(CalendarTips, AlarmLineCutsTheFirstLineAtThirty) {
    const std::int64_t at = Minutes(2026, 5, 3, 13, 7);
    const QString thirty(30, u'あ');
    // Exactly thirty characters stay whole and the thirty-first brings the dots. The line break is
    // applied before the limit, so thirty characters followed by a second line get no dots.
    struct Case {
        QString message;
        bool zoned;
        bool use24h;
        QString line;
    } const cases[] = {
        {thirty, false, false, QStringLiteral(" 午後1:07  ") + thirty},
        {thirty + u'い', false, false, QStringLiteral(" 午後1:07  ") + thirty + QStringLiteral("...")},
        {thirty + QStringLiteral("\nmore"), false, true, QStringLiteral(" 13:07  ") + thirty},
        {QStringLiteral("a\nb"), true, true, QStringLiteral(" 13:07@ a")},
        {QString(), false, false, QStringLiteral(" 午後1:07  ")},
    };
    for (const Case& k : cases) EXPECT_EQ(AlarmTipLine({at, k.zoned, k.message}, k.use24h), k.line) << k.message.toStdString();
    // Hour 0 is written as 12 in the 12-hour form, not as 0.
    EXPECT_EQ(AlarmTipLine({Minutes(2026, 5, 3, 0, 0), false, QStringLiteral("m")}, false), QStringLiteral(" 午前12:00  m"));
    EXPECT_EQ(AlarmTipLine({Minutes(2026, 5, 3, 11, 59), false, QStringLiteral("m")}, false), QStringLiteral(" 午前11:59  m"));
}

TEST(CalendarTips, TitlesSayHowFarTheDayIs) {
    const CalendarMonth m = BuildCalendarMonth(2026, 5, 3, 0, 1, HolidayCalendar(), 4);
    const std::int64_t today = civil::DaysFromCivil(2026, 5, 10);
    const auto titleOf = [&](int day) { return DayTipTitle(m.cells[m.offset + day - 1], today); };
    // 2026-05-10 is lunar 3/24, a 友引 day.
    EXPECT_EQ(titleOf(10), QStringLiteral("2026/5/10(日)  友引  今日   "));
    EXPECT_EQ(titleOf(9), QStringLiteral("2026/5/9(土)  先勝  昨日   "));
    EXPECT_EQ(titleOf(11), QStringLiteral("2026/5/11(月)  先負  明日   "));
    EXPECT_EQ(titleOf(12), QStringLiteral("2026/5/12(火)  仏滅  明後日   "));
    // The rokuyō is not a plain six-day cycle from the 10th, which would give 赤口 here; it starts
    // anew with each lunar month, and one begins in between.
    EXPECT_EQ(titleOf(20), QStringLiteral("2026/5/20(水)  先勝  10日後   "));
    EXPECT_EQ(titleOf(1), QStringLiteral("2026/5/1(金)  大安  9日前   "));
    // Outside the lunar table there is no rokuyō.
    const CalendarMonth old = BuildCalendarMonth(1850, 1, 1, 0, 1, HolidayCalendar(), 4);
    // The rokuyō goes together with its two blanks, so no gap is left before 今日.
    EXPECT_EQ(DayTipTitle(old.cells[old.offset], civil::DaysFromCivil(1850, 1, 1)), QStringLiteral("1850/1/1(火)  今日   "));
    EXPECT_EQ(HeaderTipTitle(2026, 5), QStringLiteral("2026年 5月   "));
}
