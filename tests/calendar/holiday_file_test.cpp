// Reading the holiday file (both key layouts, field rules, eras, location)
// and describing its rules.
#include "calendar/describe_rule.h"
#include "calendar/holiday_fixture.h"
#include "support/qt_print.h"
#include "support/temp_profile.h"

#include <gtest/gtest.h>

namespace {

TEST(LoadHolidayFile, CurrentLayoutReadsGroupsInOrderAndStopsAtAGap) {
    const auto c = CalendarFromIni(
        "[Holiday]\nCalendarVersion=2000\n"
        "Holiday0201=2,11,0,1967,0,建国記念の日,1966年の改正\n"
        "Holiday0101=1,1,0,1949,0,元日,1948年の法律\n"
        "Holiday0102=1,0,12,2000,0,成人の日\n"
        "Holiday0104=1,2,0,0,0,番号の飛び先\n"   // after the gap at 0103: not read
        "Holiday0301=3,0,81,1949,0,\n"          // empty name: kept
        "Holiday0302=3,21,0,1949,0\n"           // no name: dropped, the group goes on
        "Holiday0303=3,22,0,1949,0,2020,春の日,a,b\n"
        "Holiday0401=\n"                       // empty: group 04 ends at once
        "Holiday0402=4,2,0,0,0,読まれない\n"
        "Holiday1230=12,31,0,0,0,大晦日\n");  // group 12 stops at the missing 1201
    ASSERT_EQ(c.holidays.size(), 5u);
    EXPECT_EQ(c.holidays[0].name, QStringLiteral("元日"));
    EXPECT_EQ(c.holidays[0].comment, QStringLiteral("1948年の法律"));
    EXPECT_EQ(c.holidays[1].code, 12);
    EXPECT_EQ(c.holidays[1].firstYear, 2000);
    EXPECT_EQ(c.holidays[2].name, QStringLiteral("建国記念の日"));
    EXPECT_EQ(c.holidays[3].code, 81);
    EXPECT_EQ(c.holidays[3].name, QString());
    EXPECT_EQ(c.holidays[4].excludedYear, 2020);
    EXPECT_EQ(c.holidays[4].name, QStringLiteral("春の日"));
    EXPECT_EQ(c.holidays[4].comment, QStringLiteral("a,b"));
}

TEST(LoadHolidayFile, FieldRules) {
    const auto c = CalendarFromIni(
        "[Holiday]\nCalendarVersion=2001\n"
        // Names cut to 19, comments to 31 characters.
        "Holiday0001=5,5,0,0,0,あいうえおかきくけこさしすせそたちつてと,"
        "０１２３４５６７８９０１２３４５６７８９０１２３４５６７８９０１２\n"
        // The excluded year must be followed by a comma, else no name is reached.
        "Holiday0002=5,6,0,0,0,2020\n"
        // Numbers: blanks, sign, digits up to the first non-digit, none gives 0.
        "Holiday0003= 7 ,x,-1,19a,0,数字\n"
        // A name beginning with a blank is not an excluded year.
        "Holiday0004=5,7,0,0,0, 2020年,c\n"
        "[Anniversary]\n"
        // No excluded year in anniversaries: a digit starts the name.
        "Anniversary0001=3,3,0,0,0,3月3日の行事,あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほ\n"
        "Anniversary0002=3,4,0,0,0,あいうえおかきくけこさしすせそたち\n"
        "Anniversary0003=3,4,0,0\n");
    ASSERT_EQ(c.holidays.size(), 3u);
    EXPECT_EQ(c.holidays[0].name.size(), 19);
    // The profile reader keeps 59 characters of a value; here that cuts the
    // comment before its own limit.
    EXPECT_EQ(c.holidays[0].comment, QStringLiteral("０１２３４５６７８９０１２３４５６７８９０１２３４５６７"));
    EXPECT_EQ(c.holidays[1].month, 7);
    EXPECT_EQ(c.holidays[1].day, 0);
    EXPECT_EQ(c.holidays[1].code, 0xFFFF);
    EXPECT_EQ(c.holidays[1].firstYear, 19);
    EXPECT_EQ(c.holidays[2].name, QStringLiteral(" 2020年"));
    EXPECT_EQ(c.holidays[2].excludedYear, 0);
    ASSERT_EQ(c.anniversaries.size(), 2u);
    EXPECT_EQ(c.anniversaries[0].name, QStringLiteral("3月3日の行事"));
    EXPECT_EQ(c.anniversaries[0].comment.size(), 29);
    EXPECT_EQ(c.anniversaries[1].name.size(), 17);
}

TEST(LoadHolidayFile, CurrentLayoutKeepsAtMostFiftyHolidays) {
    QByteArray ini = "[Holiday]\nCalendarVersion=2000\n";
    for (int g = 1; g <= 2; ++g)
        for (int n = 1; n <= 30; ++n) ini += QStringLiteral("Holiday%1%2=%1,%2,0,0,0,H%1-%2\n").arg(g, 2, 10, QChar('0')).arg(n, 2, 10, QChar('0')).toUtf8();
    ini += "[Anniversary]\n";
    for (int g = 0; g <= 12; ++g)
        for (int n = 1; n <= 41; ++n) ini += QStringLiteral("Anniversary%1%2=1,1,0,0,0,A\n").arg(g, 2, 10, QChar('0')).arg(n, 2, 10, QChar('0')).toUtf8();
    const auto c = CalendarFromIni(ini.constData());
    ASSERT_EQ(c.holidays.size(), 50u);
    EXPECT_EQ(c.holidays.back().name, QStringLiteral("H02-20"));
    EXPECT_EQ(c.anniversaries.size(), 480u);  // 13 groups of 40 (number 41 is never read), cut at 480
}

TEST(LoadHolidayFile, OlderLayoutUsesTheCountAndTheDefaultLine) {
    const auto c = CalendarFromIni(
        "[Holiday]\nHolidayNum=4\n"
        "Holiday001=1,15,0,1949,1999,成人の日\n"
        "Holiday003=2,11\n"       // short line: keeps the fields it reached
        "Holiday004=\n"           // present but empty: all zero
        "Holiday005=5,5,0,0,0,数えない\n");
    ASSERT_EQ(c.holidays.size(), 4u);
    EXPECT_EQ(c.holidays[0].name, QStringLiteral("成人の日"));
    EXPECT_EQ(c.holidays[1].month, 1);  // missing key: the default line
    EXPECT_EQ(c.holidays[1].firstYear, 1970);
    EXPECT_EQ(c.holidays[1].name, QStringLiteral("休日"));
    EXPECT_EQ(c.holidays[1].comment, QStringLiteral("コメント"));
    EXPECT_EQ(c.holidays[2].month, 2);
    EXPECT_EQ(c.holidays[2].day, 11);
    EXPECT_EQ(c.holidays[2].name, QString());
    EXPECT_EQ(c.holidays[3].month, 0);

    EXPECT_EQ(CalendarFromIni("[Holiday]\nHolidayNum=99\n").holidays.size(), 50u);
    EXPECT_EQ(CalendarFromIni("[Holiday]\nHolidayNum=-3\n").holidays.size(), 0u);
    // Without a version key the older layout applies, so current keys are not read.
    EXPECT_EQ(CalendarFromIni("[Holiday]\nHoliday0101=1,1,0,0,0,元日\n").holidays.size(), 0u);
}

TEST(LoadHolidayFile, ErasFillTheirSlotsFieldByField) {
    HolidayCalendar c;
    LoadHolidayFile(ProfileFile::FromBytes(
                        "[JapaneseCalendar]\n"
                        "JanCalName001=1868,1,25,Meiji,明治天皇\n"
                        "JanCalName002=1912,7\n"          // keeps the built-in day and names
                        "JanCalName003=1926,12,25,S,昭和\n"
                        "JanCalName004=1989,1,8,H,平成\n"
                        "JanCalName005=2019,5,1,R,令和\n"
                        "JanCalName006=2100,1,1,X,新元号\n"
                        "JanCalName008=2200,1,1,Y,先\n"),  // after the gap: not read
                    c);
    ASSERT_EQ(c.eras.count, 6);
    EXPECT_EQ(c.eras.entries[0].abbreviation, QStringLiteral("M"));
    EXPECT_EQ(c.eras.entries[0].name, QStringLiteral("明治"));
    EXPECT_EQ(c.eras.entries[1].startDay, 30);
    EXPECT_EQ(c.eras.entries[1].name, QStringLiteral("大正"));
    EXPECT_EQ(c.eras.entries[5].name, QStringLiteral("新元"));

    // A reload with fewer lines lowers the count; an empty file gives none.
    LoadHolidayFile(ProfileFile::FromBytes("[JapaneseCalendar]\nJanCalName001=1868,1,25,M,明治\n"), c);
    EXPECT_EQ(c.eras.count, 1);
    LoadHolidayFile(ProfileFile(), c);
    EXPECT_EQ(c.eras.count, 0);
    EXPECT_TRUE(c.holidays.empty());
    EXPECT_TRUE(c.anniversaries.empty());
}

TEST(LoadHolidayFile, MissingOrDamagedFileGivesEmptyTables) {
    TempProfile profile;
    HolidayCalendar c = CalendarFromIni("[Holiday]\nCalendarVersion=2000\nHoliday0101=1,1,0,0,0,元日\n");
    ASSERT_EQ(c.holidays.size(), 1u);
    LoadHolidayFile(profile.File("none.ini"), c);
    EXPECT_TRUE(c.holidays.empty());
    EXPECT_EQ(c.eras.count, 0);

    const QByteArray junk("\xff\xfe\x00\xd8garbage\x00\x00[[[==\n\x01\x02", 20);
    LoadHolidayFile(profile.Write("junk.ini", junk), c);
    EXPECT_TRUE(c.holidays.empty());
    LoadHolidayFile(profile.Path(), c);  // a folder, not a file
    EXPECT_TRUE(c.holidays.empty());
}

TEST(HolidayFilePath, BareNameLiesBesideTheProgram) {
    EXPECT_EQ(HolidayFilePath(QStringLiteral("MarvolinJapanCalendar.ini"), QStringLiteral("/opt/marvolin/bin")),
              QStringLiteral("/opt/marvolin/bin/MarvolinJapanCalendar.ini"));
    EXPECT_EQ(HolidayFilePath(QStringLiteral("/home/u/my.ini"), QStringLiteral("/opt/marvolin/bin")),
              QStringLiteral("/home/u/my.ini"));
    EXPECT_EQ(HolidayFilePath(QString(), QStringLiteral("/opt")), QString());
}

TEST(DescribeRule, NameDayAndYearsByDetail) {
    const auto c = CalendarFromIni(
        "[Holiday]\nCalendarVersion=2000\n"
        "Holiday0101=1,0,12,2000,0,成人の日\n"
        "Holiday0301=3,0,81,1949,0,春分の日\n"
        "Holiday0501=5,1,0,2019,2019,天皇の即位の日\n"
        "Holiday0701=7,0,13,2003,2019,海の日\n"
        "[Anniversary]\n"
        "Anniversary0001=0,10,0,0,0,毎月の日\n"
        "Anniversary0002=0,0,120,0,0,月末\n"
        "Anniversary0601=6,0,83,0,0,夏至\n"
        "Anniversary0602=6,0,3,0,0,父の日\n");
    struct Case {
        bool holiday;
        int index;
        bool quoted;
        int detail;
        const char* text;
    };
    const Case cases[] = {
        {true, 0, false, 1, "成人の日(1月第2月曜)"},
        {true, 0, false, 2, "成人の日(1月第2月曜)(2000年～)"},
        {true, 0, true, 3, "\"成人の日(1月第2月曜)(2000年～)\""},
        {true, 1, false, 2, "春分の日(1949年～)"},
        {true, 1, false, 3, "春分の日(自動計算)(1949年～)"},
        {true, 2, false, 3, "天皇の即位の日(2019年のみ)"},
        {true, 3, false, 2, "海の日(7月第3月曜)(2003～2019年)"},
        {false, 0, true, 3, "'毎月の日(毎月10日)'"},
        {false, 1, false, 1, "月末(毎月末日)"},
        {false, 2, false, 3, "夏至(自動計算)"},
        {false, 3, false, 1, "父の日(6月第3日曜)"},
        {true, 4, true, 3, ""},   // beyond the table
        {false, -1, true, 3, ""},
    };
    for (const Case& k : cases) {
        QString out;
        DescribeRule(out, 120, c, k.index, k.holiday, k.quoted, k.detail);
        EXPECT_EQ(out, QString::fromUtf8(k.text));
    }
    // It appends, within the buffer.
    QString out = QStringLiteral("祝日: ");
    DescribeRule(out, 12, c, 0, true, true, 3);
    EXPECT_EQ(out, QStringLiteral("祝日: \"成人の日(1"));
}

}  // namespace
