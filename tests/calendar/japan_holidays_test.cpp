// The shipped holiday file against the law: for every day from 1955 to 2050,
// what MarkDays marks from the file must be exactly the national holidays,
// substitute holidays (振替休日) and citizens' holidays (国民の休日) of Japan.
//
// The reference below is written from the holiday law and its amendments,
// with the equinox days from the usual astronomical approximation, and does
// not look at the file's rules.
#include "calendar/holiday_file.h"
#include "calendar/mark_days.h"
#include "support/qt_print.h"
#include "platform/civil_time.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

const QString kShippedFile = QStringLiteral(MARVOLIN_SOURCE_DIR "/res/MarvolinJapanCalendar.ini");

int Weekday(int y, int m, int d) { return civil::WeekdayFromDays(civil::DaysFromCivil(y, m, d)); }

// Day of the n-th Monday of a month.
int NthMonday(int y, int m, int n) {
    const int first = Weekday(y, m, 1);
    return 1 + (8 - first) % 7 + 7 * (n - 1);
}

// Equinox days by the mean tropical year fitted to the observed equinoxes
// (valid 1900-2099; the date in Japan Standard Time).
int VernalEquinox(int y) {
    if (y < 1980) return static_cast<int>(20.8357 + 0.242194 * (y - 1980) - (y - 1983) / 4);
    return static_cast<int>(20.8431 + 0.242194 * (y - 1980) - (y - 1980) / 4);
}
int AutumnalEquinox(int y) {
    if (y < 1980) return static_cast<int>(23.2588 + 0.242194 * (y - 1980) - (y - 1983) / 4);
    return static_cast<int>(23.2488 + 0.242194 * (y - 1980) - (y - 1980) / 4);
}

// The national holidays ("国民の祝日" and the days that the one-off laws
// declared holidays) of a date, by the law in force in its year.
QString NationalHoliday(int y, int m, int d) {
    auto is = [&](int mm, int dd) { return m == mm && d == dd; };
    if (is(1, 1)) return QStringLiteral("元日");
    if (m == 1 && d == (y <= 1999 ? 15 : NthMonday(y, 1, 2))) return QStringLiteral("成人の日");
    if (y >= 1967 && is(2, 11)) return QStringLiteral("建国記念の日");
    if (y >= 2020 && is(2, 23)) return QStringLiteral("天皇誕生日");
    if (y == 1989 && is(2, 24)) return QStringLiteral("昭和天皇の大喪の礼");
    if (is(3, VernalEquinox(y))) return QStringLiteral("春分の日");
    if (is(4, 29)) return y <= 1988 ? QStringLiteral("天皇誕生日") : y <= 2006 ? QStringLiteral("みどりの日")
                                                                              : QStringLiteral("昭和の日");
    if (y == 1959 && is(4, 10)) return QStringLiteral("皇太子明仁親王の結婚の儀");
    if (is(5, 3)) return QStringLiteral("憲法記念日");
    if (y >= 2007 && is(5, 4)) return QStringLiteral("みどりの日");
    if (is(5, 5)) return QStringLiteral("こどもの日");
    if (y == 2019 && is(5, 1)) return QStringLiteral("天皇の即位の日");
    if (y == 1993 && is(6, 9)) return QStringLiteral("皇太子徳仁親王の結婚の儀");
    if (y >= 1996) {
        const int umi = y <= 2002 ? 20 : y == 2020 ? 23 : y == 2021 ? 22 : NthMonday(y, 7, 3);
        if (is(7, umi)) return QStringLiteral("海の日");
    }
    if ((y == 2020 && is(7, 24)) || (y == 2021 && is(7, 23)) || (y >= 2022 && m == 10 && d == NthMonday(y, 10, 2)))
        return QStringLiteral("スポーツの日");
    if (y >= 2016 && is(8, y == 2020 ? 10 : y == 2021 ? 8 : 11)) return QStringLiteral("山の日");
    if (y >= 1966 && is(9, y <= 2002 ? 15 : NthMonday(y, 9, 3))) return QStringLiteral("敬老の日");
    if (is(9, AutumnalEquinox(y))) return QStringLiteral("秋分の日");
    if (y >= 1966 && y <= 2019 && is(10, y <= 1999 ? 10 : NthMonday(y, 10, 2))) return QStringLiteral("体育の日");
    if (y == 2019 && is(10, 22)) return QStringLiteral("即位礼正殿の儀");
    if (is(11, 3)) return QStringLiteral("文化の日");
    if (y == 1990 && is(11, 12)) return QStringLiteral("即位礼正殿の儀");
    if (is(11, 23)) return QStringLiteral("勤労感謝の日");
    if (y >= 1989 && y <= 2018 && is(12, 23)) return QStringLiteral("天皇誕生日");
    return QString();
}

bool IsNational(std::int64_t day) {
    std::int64_t y;
    int m, d;
    civil::CivilFromDays(day, y, m, d);
    return !NationalHoliday(static_cast<int>(y), m, d).isEmpty();
}

// Substitute holiday. From 1973-04-12 (1973 amendment) the day after a
// Sunday national holiday; from 2007 (2005 amendment) the first day after it
// that is not a national holiday.
bool IsSubstitute(std::int64_t day) {
    if (IsNational(day)) return false;
    const std::int64_t start1973 = civil::DaysFromCivil(1973, 4, 12);
    const std::int64_t start2007 = civil::DaysFromCivil(2007, 1, 1);
    for (std::int64_t s = day - 1; IsNational(s); --s) {
        if (civil::WeekdayFromDays(s) != 0) continue;
        if (s >= start2007) return true;
        if (s == day - 1 && s >= start1973) return true;
    }
    return false;
}

// Citizens' holiday (1985 amendment, in force from 1985-12-27): a day whose
// day before and day after are national holidays; until 2006 neither a
// Sunday nor a substitute holiday.
bool IsCitizens(std::int64_t day) {
    if (day < civil::DaysFromCivil(1985, 12, 27) || IsNational(day)) return false;
    if (!IsNational(day - 1) || !IsNational(day + 1)) return false;
    if (day < civil::DaysFromCivil(2007, 1, 1) && (civil::WeekdayFromDays(day) == 0 || IsSubstitute(day)))
        return false;
    return true;
}

QString ReferenceHoliday(std::int64_t day) {
    std::int64_t y;
    int m, d;
    civil::CivilFromDays(day, y, m, d);
    const QString named = NationalHoliday(static_cast<int>(y), m, d);
    if (!named.isEmpty()) return named;
    if (IsSubstitute(day)) return QStringLiteral("振替休日");
    if (IsCitizens(day)) return QStringLiteral("国民の休日");
    return QString();
}

QString MarkedHoliday(const HolidayCalendar& c, const CalendarDay& d) {
    const int i = HolidayRuleIndex(d.holidayMark);
    if (i < 0) return QString();
    if (i >= static_cast<int>(c.holidays.size())) return QStringLiteral("(bad mark)");
    return c.holidays[i].name;
}

class ShippedHolidayFile : public ::testing::Test {
protected:
    void SetUp() override {
        LoadHolidayFile(kShippedFile, calendar);
        ASSERT_FALSE(calendar.holidays.empty()) << kShippedFile.toStdString();
    }
    HolidayCalendar calendar;
};

// Every month as the month listing marks it: the month with a week before
// and after, so that pass 2 sees each day's neighbours.
TEST_F(ShippedHolidayFile, MonthRunsMarkExactlyTheHolidaysOfTheLaw) {
    int mismatches = 0, holidays = 0;
    for (int y = 1955; y <= 2050; ++y) {
        for (int m = 1; m <= 12; ++m) {
            auto run = MakeDayRun(y, m, 1 - 7, civil::DaysInMonth(y, m) + 14);
            MarkDays(run, calendar);
            for (const CalendarDay& d : run) {
                if (d.wMonth != m) continue;
                const QString want = ReferenceHoliday(civil::DaysFromCivil(y, m, d.wDay));
                const QString got = MarkedHoliday(calendar, d);
                holidays += !want.isEmpty();
                if (got != want && ++mismatches <= 20)
                    ADD_FAILURE() << y << "-" << m << "-" << d.wDay << ": marked \"" << got.toStdString()
                                  << "\", the law gives \"" << want.toStdString() << "\"";
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
    // About 15-18 holidays a year in this period.
    EXPECT_GT(holidays, 96 * 12);
}

// The calendar window's grid (37 days from the Sunday on or before the 1st)
// and the day calendar's week around the shown day must agree with the law
// for every day they own.
TEST_F(ShippedHolidayFile, CalendarGridsAndDayCalendarWeeksAgree) {
    int mismatches = 0;
    for (int y = 1955; y <= 2050; ++y) {
        for (int m = 1; m <= 12; ++m) {
            auto grid = MakeDayRun(y, m, 1 - Weekday(y, m, 1), 37);
            MarkDays(grid, calendar);
            for (const CalendarDay& d : grid) {
                if (d.wMonth != m) continue;
                if (MarkedHoliday(calendar, d) != ReferenceHoliday(civil::DaysFromCivil(y, m, d.wDay)) &&
                    ++mismatches <= 10)
                    ADD_FAILURE() << "grid " << y << "-" << m << "-" << d.wDay;
            }
        }
    }
    for (std::int64_t day = civil::DaysFromCivil(1955, 1, 1); day <= civil::DaysFromCivil(2050, 12, 31); ++day) {
        std::int64_t y;
        int m, d;
        civil::CivilFromDays(day, y, m, d);
        auto week = MakeDayRun(static_cast<int>(y), m, d - 3, 7);
        MarkDays(week, calendar);
        if (MarkedHoliday(calendar, week[3]) != ReferenceHoliday(day) && ++mismatches <= 20)
            ADD_FAILURE() << "week " << y << "-" << m << "-" << d;
    }
    EXPECT_EQ(mismatches, 0);
}

TEST_F(ShippedHolidayFile, ErasAndAnniversaries) {
    ASSERT_EQ(calendar.eras.count, 5);
    EXPECT_EQ(calendar.eras.entries[4].name, QStringLiteral("令和"));
    EXPECT_EQ(calendar.eras.entries[4].startYear, 2019);
    auto namesOn = [&](int y, int m, int d) {
        auto run = MakeDayRun(y, m, d, 1);
        MarkDays(run, calendar);
        QStringList names;
        for (int a : run[0].anniversaries)
            if (a) names << calendar.anniversaries[a - 1].name;
        return names.join(u'/');
    };
    EXPECT_EQ(namesOn(2024, 2, 3), QStringLiteral("節分"));
    EXPECT_EQ(namesOn(2025, 2, 2), QStringLiteral("節分"));
    EXPECT_EQ(namesOn(2025, 2, 3), QString());
    EXPECT_EQ(namesOn(1984, 2, 4), QStringLiteral("節分"));
    EXPECT_EQ(namesOn(2024, 3, 3), QStringLiteral("ひな祭り"));
    EXPECT_EQ(namesOn(2024, 5, 12), QStringLiteral("母の日"));
    EXPECT_EQ(namesOn(2024, 6, 16), QStringLiteral("父の日"));
    EXPECT_EQ(namesOn(2024, 6, 21), QStringLiteral("夏至"));
    EXPECT_EQ(namesOn(2024, 7, 7), QStringLiteral("七夕"));
    EXPECT_EQ(namesOn(2024, 12, 21), QStringLiteral("冬至"));
    EXPECT_EQ(namesOn(2024, 12, 25), QStringLiteral("クリスマス"));
    EXPECT_EQ(namesOn(2026, 1, 5), QStringLiteral("仕事始め"));   // 4 January 2026 is a Sunday
    EXPECT_EQ(namesOn(2025, 12, 26), QStringLiteral("仕事納め"));  // 28 December 2025 is a Sunday
}

// Spot checks against published calendars, independent of the reference.
TEST_F(ShippedHolidayFile, PublishedExamples) {
    struct Case { int y, m, d; const char* name; };
    const Case cases[] = {
        {1973, 4, 30, "振替休日"}, {1988, 5, 4, "国民の休日"}, {1997, 5, 4, ""},
        {2009, 9, 22, "国民の休日"}, {2019, 4, 30, "国民の休日"}, {2019, 5, 2, "国民の休日"},
        {2019, 5, 6, "振替休日"}, {2019, 12, 23, ""}, {2020, 5, 6, "振替休日"},
        {2021, 8, 9, "振替休日"}, {2021, 7, 19, ""}, {2024, 2, 12, "振替休日"},
        {2026, 9, 22, "国民の休日"}, {2033, 3, 21, "振替休日"},
    };
    for (const Case& c : cases) {
        auto run = MakeDayRun(c.y, c.m, c.d - 3, 7);
        MarkDays(run, calendar);
        EXPECT_EQ(MarkedHoliday(calendar, run[3]), QString::fromUtf8(c.name)) << c.y << "-" << c.m << "-" << c.d;
    }
}

}  // namespace
